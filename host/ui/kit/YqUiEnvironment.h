#pragma once
// yquiPrepareEnvironment: what the process sets before it makes its Qt
// application. Qt wants a private runtime folder (XDG_RUNTIME_DIR) and warns
// on standard error when the session has none, as in a console or a
// container; the host then makes /tmp/runtime-<uid> itself, mode 0700, as
// Qt would, and uses it only when it is a folder of this user that no one
// else can enter. offscreen: paint without a display unless
// QT_QPA_PLATFORM says otherwise. Qt's warning about docks on the off-screen
// platform is kept off standard error (once per process).
void yquiPrepareEnvironment(bool offscreen);
