// The detail settings dialog (189) without its widgets: the general on/off options, loaded on
// opening, a mark that tells whether the user clicked any of them, and a save that writes the
// settings file only when something was clicked.
#pragma once

#include <array>

namespace hxr::transfer {

class CHxrTransferDoc;

class CDetailDialogModel {
  public:
    static constexpr int kDialogId = 189;
    static constexpr int kGeneralGroup = 1135;
    static constexpr int kListeningGroup = 1136;
    static constexpr int kSaveButton = 3;
    static constexpr int kCancelButton = 2;

    // The options in the order the dialog shows them. ConfirmDelete (a manual-screen setting)
    // is shown too: without it nothing could turn on the question before the manual screen
    // deletes PC files.
    enum Option : int {
        kAdjustTime,
        kPopupCommState,
        kPrevMultiInst,
        kMinimizeStart,
        kTaskTrayIcon,
        kConfirmDelete,
        kDisableCloseOnListening,
        kAutoExitOnListening,
        kOptionCount
    };
    // The check box of each option and the group it sits in.
    struct Place {
        int control;
        int group;
    };
    static constexpr std::array<Place, kOptionCount> kPlaces{{{1016, kGeneralGroup},
                                                              {1015, kGeneralGroup},
                                                              {1126, kGeneralGroup},
                                                              {1014, kGeneralGroup},
                                                              {1125, kGeneralGroup},
                                                              {1137, kGeneralGroup},
                                                              {1133, kListeningGroup},
                                                              {1124, kListeningGroup}}};
    // The caption of the ConfirmDelete box (the others use their control's text).
    static constexpr int kConfirmDeleteText = 63360;

    // Loads the options (the doc outlives the model).
    explicit CDetailDialogModel(CHxrTransferDoc& doc);

    // The options as stored, and the changed mark cleared.
    void Load();
    bool Value(int option) const;
    // A click on an option's box: its new state, and the changed mark.
    void Click(int option, bool on);
    bool Changed() const { return changed_; }
    // Save (3): when changed, the options go into the settings and their sections are written
    // (the settings' modified flag is left alone). False only when writing failed.
    bool Save();

  private:
    CHxrTransferDoc& doc_;
    std::array<bool, kOptionCount> values_{};
    bool changed_ = false;
};

// How a screen opens the dialog: the widgets run it modally, tests with a stand-in.
class IDetailDialogRunner {
  public:
    virtual ~IDetailDialogRunner() = default;
    virtual void Run(CDetailDialogModel& model) = 0;
};

}  // namespace hxr::transfer
