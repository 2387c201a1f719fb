// The standard operator new and delete, on the program's own allocator
// (program_allocator.h). Only the plain forms: over-aligned blocks keep the
// standard ones, which never meet a block of this allocator.

#include <new>

#include "platform/program_allocator.h"

void* operator new(std::size_t bytes) {
  for (;;) {
    if (void* data = cubegen::AllocateBlock(bytes)) return data;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}

void* operator new[](std::size_t bytes) { return ::operator new(bytes); }

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(bytes);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return ::operator new(bytes, std::nothrow);
}

void operator delete(void* data) noexcept { cubegen::FreeBlock(data); }
void operator delete[](void* data) noexcept { cubegen::FreeBlock(data); }
void operator delete(void* data, std::size_t) noexcept { cubegen::FreeBlock(data); }
void operator delete[](void* data, std::size_t) noexcept { cubegen::FreeBlock(data); }
void operator delete(void* data, const std::nothrow_t&) noexcept { cubegen::FreeBlock(data); }
void operator delete[](void* data, const std::nothrow_t&) noexcept { cubegen::FreeBlock(data); }
