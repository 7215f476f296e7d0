// The destinations page (137): the units, folders and same-file policy of setting `index`.
#pragma once

#include <QObject>

#include "transfer/screens/model/auto_page_model.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;

class CAutoSetCommModel : public QObject, public IAutoPageModel {
    Q_OBJECT

  public:
    CAutoSetCommModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoSetCommModel() override;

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
