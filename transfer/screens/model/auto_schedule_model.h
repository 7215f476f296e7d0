// The start-time page (136): when setting `index` runs.
#pragma once

#include <QObject>

#include "transfer/screens/model/auto_page_model.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;

class CAutoScheduleModel : public QObject, public IAutoPageModel {
    Q_OBJECT

  public:
    CAutoScheduleModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoScheduleModel() override;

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
