// The one message-box routine of the core. The shell installs a face that shows real boxes; in
// service mode, or while no face is installed, nobody is asked and the caller's default answer
// is returned. Called on the window thread only.
#pragma once

#include <QString>

namespace hxr::transfer {

// Button sets and answers keep the values of the system the texts were written for.
enum MessageBoxButtons : int {
    kMbOk = 0,
    kMbOkCancel = 1,
    kMbYesNoCancel = 3,
    kMbYesNo = 4,
};

enum MessageBoxAnswer : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdYes = 6,
    kIdNo = 7,
};

class IMessageBoxFace {
  public:
    virtual ~IMessageBoxFace() = default;
    // Shows the box and answers with the button chosen (a MessageBoxAnswer).
    virtual int Show(const QString& text, int buttons, int default_answer) = 0;
};

// Installs the face (nullptr removes it); returns the one installed before. The face outlives
// its installation.
IMessageBoxFace* SetMessageBoxFace(IMessageBoxFace* face);

// In service mode nobody is asked; a notice face, when installed, is still told each text (so
// that it reaches the journal) and its answer is ignored. Returns the one installed before.
IMessageBoxFace* SetServiceNoticeFace(IMessageBoxFace* face);

// Asks the installed face, or answers default_answer in service mode or without a face.
int MessageBoxService(const QString& text, int buttons, int default_answer);

}  // namespace hxr::transfer
