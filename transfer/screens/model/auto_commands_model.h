// The command page (138): the command list, retries and the failure and ZIP options.
#pragma once

#include <QObject>

#include "transfer/screens/model/auto_page_model.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;

class CAutoSelFileModel : public QObject, public IAutoPageModel {
    Q_OBJECT

  public:
    CAutoSelFileModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoSelFileModel() override;

    void Load(const CAutoCommParam& setting) override;
    bool Validate() override;
    void Collect(CAutoCommParam& setting) override;

  signals:
    // Values changed: the page shows them again.
    void changed();

  private:
    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    int index_;
};

}  // namespace hxr::transfer
