#include "transfer/core/data_folder.h"
#include "transfer/core/param_data.h"

namespace hxr::transfer {

ParamLoadOptions ParamLoadOptions::ForApplication(bool service_mode) {
    ParamLoadOptions options;
    options.program_folder = ProgramFolder();
    options.now = NowSeconds();
    options.service_mode = service_mode;
    options.search = LibraryUnitSearch;
    return options;
}

}  // namespace hxr::transfer
