// The application's document: the settings, the file they live in, the "modified" flag the
// screens set when the user changes a value, and the pop-up counter (menus and dialogs open
// over the screens).
#pragma once

#include <QString>

#include "transfer/core/param_data.h"

namespace hxr::transfer {

class CHxrTransferDoc {
  public:
    explicit CHxrTransferDoc(QString settings_path);

    CParamData& data() { return data_; }
    const CParamData& data() const { return data_; }
    const QString& path() const { return path_; }

    // Loads every block from the file (defaults for what is missing or bad).
    ParamLoadReport Load(const ParamLoadOptions& options);
    // Writes every block; clears the modified flag on success.
    ParamSaveResult Save();
    // Writes one section (e.g. "FileMainteParam"); the modified flag is left alone.
    ParamSaveResult SaveSection(const char* section);

    bool IsModified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    void RaisePopup() { ++popups_; }
    void LowerPopup() {
        if (popups_ > 0) --popups_;
    }
    int PopupCount() const { return popups_; }

  private:
    QString path_;
    CParamData data_;
    bool modified_ = false;
    int popups_ = 0;
};

}  // namespace hxr::transfer
