// The destinations page (137): the units, folders and same-file policy of setting `index`, on
// the destination part the listen screen uses. Its two subfolder boxes also switch the
// setting's live subfolder flags at once, which the command editor reads before anything is
// saved.
#pragma once

#include <QObject>

#include "transfer/screens/model/auto_page_model.h"
#include "transfer/screens/model/destination_part_model.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;

class CAutoSetCommModel : public QObject, public IAutoPageModel {
    Q_OBJECT

  public:
    CAutoSetCommModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoSetCommModel() override;

    int index() const { return index_; }
    CDestinationPartModel& part() { return part_; }

    void Load(const CAutoCommParam& setting) override;
    bool Validate() override;
    void Collect(CAutoCommParam& setting) override;
    // The setting's destination list changed (units were registered): show it anew.
    void ReloadDestinations() { part_.ReloadRows(); }

  signals:
    // Values changed: the page shows them again.
    void changed();

  private:
    CAutoCommParam& setting();

    CHxrTransferDoc& doc_;
    int index_;
    CDestinationPartModel part_;
};

}  // namespace hxr::transfer
