#include "linkengine/transport/port_name.h"

#include "linkengine/transport/ml_factory.h"

MiddleLayer* CreateML(const char* port_name) {
    HXCOMM_HTInfo info{};
    if (!ParsePortName(port_name, &info)) return nullptr;
    return ML_Factory::Create(&info);
}
