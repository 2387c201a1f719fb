#pragma once
// The widgets of the toolkit this build is for, under the names a form's
// unit uses (TApplication, TForm, TMemo, TButton, TSaveDialog and TObject,
// what a handler's Sender is): Win32 on Windows, Qt elsewhere.

#if defined(_WIN32)
#include "widgets/win32/tapplication.h"
#include "widgets/win32/tbutton.h"
#include "widgets/win32/tform.h"
#include "widgets/win32/tmemo.h"
#include "widgets/win32/tsavedialog.h"
#else
#include "widgets/qt/tapplication.h"
#include "widgets/qt/tbutton.h"
#include "widgets/qt/tform.h"
#include "widgets/qt/tmemo.h"
#include "widgets/qt/tsavedialog.h"
#endif
