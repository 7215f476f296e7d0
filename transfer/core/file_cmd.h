// One command of a command list.
#pragma once

#include <QString>

namespace hxr::transfer {

enum FileCmdKind : int {
    kCmdSend = 0,     // send a file to the terminal
    kCmdReceive = 1,  // receive a file
    kCmdRename = 2,   // rename a terminal file
    kCmdDelete = 3,   // delete a terminal file or folder
    kCmdList = 4,     // list a terminal folder
    kCmdCheck = 5,    // check that the connection is still up
};

class CFileCmd {
  public:
    int success = 1;
    int error_code = 0;        // the last HXCOMM_RESULT, or the store's system error of a receive
    int kind = -1;             // key Cmd
    QString local_file_name;   // key LocalFileName
    QString remote_file_name;  // key RemoteFileName
    QString new_file;          // key NewFile (renames)
    QString temp_path;         // filled at run time
    QString recv_dir;          // filled at run time
    QString work_name;         // filled at run time
    int same_file_policy = 0;  // copied from the block
    int spare = 0;
};

}  // namespace hxr::transfer
