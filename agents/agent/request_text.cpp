#include "agents/agent/request_text.h"

#include <string>

#include "linkengine/session/comm_term.h"
#include "linkengine/session/messages.h"

namespace agents {

namespace {

// Converts one text field through its getter and setter.
template <class T, class Get, class Set>
void Convert(const CommTerm& term, T* m, Get get, Set set) {
    const std::string wire = term.ToWireText((m->*get)());
    (m->*set)(wire.c_str());
}

}  // namespace

void ToWireTexts(const CommTerm& term, CMessage* request) {
    if (!request) return;
    // The factory builds the class of each code, so the code tells the class.
    switch (request->GetType()) {
        case kTypeReqEmptyConfirm:
            Convert(term, static_cast<ReqEmptyConfirm*>(request), &ReqEmptyConfirm::GetPath,
                    &ReqEmptyConfirm::SetPath);
            break;
        case kTypeReqPutFile:
            Convert(term, static_cast<ReqPutFile*>(request), &ReqPutFile::GetPath,
                    &ReqPutFile::SetPath);
            break;
        case kTypeMacPutFile:
            Convert(term, static_cast<MacPutFile*>(request), &MacPutFile::GetRemotePath,
                    &MacPutFile::SetRemotePath);
            break;
        case kTypeReqGetFile:
            Convert(term, static_cast<ReqGetFile*>(request), &ReqGetFile::GetPath,
                    &ReqGetFile::SetPath);
            break;
        case kTypeMacGetFile:
            Convert(term, static_cast<MacGetFile*>(request), &MacGetFile::GetRemotePath,
                    &MacGetFile::SetRemotePath);
            break;
        case kTypeReqFindFile:
            Convert(term, static_cast<ReqFindFile*>(request), &ReqFindFile::GetPath,
                    &ReqFindFile::SetPath);
            break;
        case kTypeReqRenameFile: {
            auto* mv = static_cast<ReqRenameFile*>(request);
            Convert(term, mv, &ReqRenameFile::GetOldPath, &ReqRenameFile::SetOldPath);
            Convert(term, mv, &ReqRenameFile::GetNewPath, &ReqRenameFile::SetNewPath);
            break;
        }
        case kTypeReqRemoveFile:
            Convert(term, static_cast<ReqRemoveFile*>(request), &ReqRemoveFile::GetPath,
                    &ReqRemoveFile::SetPath);
            break;
        default:
            break;
    }
}

}  // namespace agents
