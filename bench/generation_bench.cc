// Throughput of the generation run and of its two hot parts, the reading of
// a template and the per-cube copy, on a typical and on a large template
// set written into a temporary folder at start. Bytes are those of the text
// produced (the script, or the loaded template); items are its lines.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/template_sets.h"
#include "core/tstrings.h"
#include "generator/command_run.h"
#include "generator/cube_copies.h"
#include "generator/window_run.h"
#include "platform/open_input_file.h"

namespace cubegen::bench {
namespace {

// Every line of a list's text ends in LF.
std::int64_t LinesOf(const TStrings& list) {
  return std::count(list.Text().begin(), list.Text().end(), '\n');
}

void CountOutput(benchmark::State& state, const TStrings& out) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(out.Text().size()));
  state.SetItemsProcessed(state.iterations() * LinesOf(out));
}

// Runs `produce` into a fresh line list each iteration and reports the
// bytes and lines of the list it gives.
template <typename Produce>
void MeasureFresh(benchmark::State& state, Produce produce) {
  std::size_t bytes = 0;
  int lines = 0;
  for (auto _ : state) {
    TStrings script;
    produce(script);
    bytes = script.Text().size();
    benchmark::DoNotOptimize(script.Text().data());
    // Counting reads the lines, which the run itself never does.
    if (lines == 0) {
      state.PauseTiming();
      lines = static_cast<int>(LinesOf(script));
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations() * lines);
}

// A whole run into fresh line lists, as a click on Go or the command does.
void GenerateFresh(benchmark::State& state, const std::string& dir) {
  MeasureFresh(state, [&dir](TStrings& script) {
    TStrings staging;
    GenerateScript(script, staging, dir, LoaderFor(OpenInputFile));
  });
}

// Counts what it is given and keeps nothing: the command's run up to the
// system's write.
class DiscardingWriter : public ByteWriter {
 public:
  void Write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    bytes_ += static_cast<std::int64_t>(bytes.size());
  }
  std::int64_t bytes() const { return bytes_; }

 private:
  std::int64_t bytes_ = 0;
};

// The command's whole run short of the system's writes: every template read
// once, the size counted, the script streamed in pieces.
void StreamFresh(benchmark::State& state, const std::string& dir) {
  DiscardingWriter out;
  for (auto _ : state) {
    PreparedTemplates templates(dir, LoaderFor(OpenInputFile));
    benchmark::DoNotOptimize(ScriptSize(templates));
    StreamScript(templates, out);
  }
  state.SetBytesProcessed(out.bytes());
}

// The reading rule alone: 4.s of the large set from the page cache.
void LoadLargeTemplate(benchmark::State& state, const std::string& dir) {
  TStrings staging;
  for (auto _ : state) {
    LoadTemplate(staging, dir + "/4.s", OpenInputFile);
    benchmark::DoNotOptimize(staging.Text().data());
  }
  CountOutput(state, staging);
}

// The per-cube copies alone, as the window makes them: the large 4.s
// prepared anew for each of the 27 cubes and its copy put into a fresh list.
void CopyLargeTemplate(benchmark::State& state, const std::string& dir) {
  TStrings tmpl;
  LoadTemplate(tmpl, dir + "/4.s", OpenInputFile);
  CubeCopies copies;
  MeasureFresh(state, [&](TStrings& script) {
    for (int n = 1; n <= 27; ++n) {
      copies.Prepare(tmpl.Text());
      script.AddText(copies.For(n));
    }
  });
}

// A folder that lives as long as the benchmarks run.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cubegen-bench.XXXXXX");
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace
}  // namespace cubegen::bench

int main(int argc, char** argv) {
  using namespace cubegen::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TempDir typical;
  TempDir large;
  WriteTypicalSet(typical.path());
  WriteLargeSet(large.path());

  auto add = [](const char* name, void (*fn)(benchmark::State&, const std::string&),
                const std::string& dir) {
    benchmark::RegisterBenchmark(name, fn, dir)->UseRealTime()->Unit(benchmark::kMillisecond);
  };
  add("GenerateScript/typical", GenerateFresh, typical.path());
  add("GenerateScript/large", GenerateFresh, large.path());
  add("StreamScript/typical", StreamFresh, typical.path());
  add("StreamScript/large", StreamFresh, large.path());
  add("LoadFromFile/large_4s", LoadLargeTemplate, large.path());
  add("CubeCopies/large_4s_x27", CopyLargeTemplate, large.path());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
