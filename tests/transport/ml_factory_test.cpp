#include "linkengine/transport/ml_factory.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "linkengine/session/records.h"
#include "linkengine/transport/ml_sio.h"
#include "linkengine/transport/port_name.h"

namespace {

HXCOMM_HTInfo Record(uint16_t kind, uint16_t port) {
    HXCOMM_HTInfo info{};
    info.cradle_type = kind;
    info.port_no = port;
    return info;
}

TEST(MLFactory, OnlyOneSerialTransportUntilReleased) {
    HXCOMM_HTInfo com = Record(HXCOMM_CRADLE_COM, 3);
    HXCOMM_HTInfo usb = Record(HXCOMM_CRADLE_USB, 7);

    MiddleLayer* first = ML_Factory::Create(&com);
    ASSERT_NE(first, nullptr);
    auto* sio = dynamic_cast<ML_Sio*>(first);
    ASSERT_NE(sio, nullptr);
    EXPECT_EQ(sio->PortNo(), 3);
    // USB units and COM ports share the one serial slot.
    EXPECT_EQ(ML_Factory::Create(&com), nullptr);
    EXPECT_EQ(ML_Factory::Create(&usb), nullptr);
    EXPECT_EQ(CreateML("_HXUSB7"), nullptr);

    ML_Factory::Release(first);
    MiddleLayer* second = ML_Factory::Create(&usb);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dynamic_cast<ML_Sio*>(second)->PortNo(), 7);
    ML_Factory::Release(second);
}

TEST(MLFactory, CreateMLBuildsTheSerialTransportFromItsText) {
    MiddleLayer* ml = CreateML("_HXMODEM115K_4");
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(dynamic_cast<ML_Sio*>(ml)->PortNo(), 1028);
    ML_Factory::Release(ml);
}

TEST(MLFactory, KindsWithoutTransportGiveNull) {
    for (uint16_t kind : std::initializer_list<uint16_t>{0, 3, 6, 7, 12, 13, 0xFFFF}) {
        HXCOMM_HTInfo info = Record(kind, 5);
        EXPECT_EQ(ML_Factory::Create(&info), nullptr) << kind;
    }
    for (const char* text : {"_HXLAN10.0.0.1_5000", "_HXMODEM4", "_HXTEST"}) {
        EXPECT_EQ(CreateML(text), nullptr) << text;
    }
    EXPECT_EQ(ML_Factory::Create(nullptr), nullptr);
    // None of these may have taken the serial slot.
    HXCOMM_HTInfo com = Record(HXCOMM_CRADLE_COM, 1);
    MiddleLayer* ml = ML_Factory::Create(&com);
    EXPECT_NE(ml, nullptr);
    ML_Factory::Release(ml);
}

TEST(MLFactory, ReleaseOfNullIsIgnored) {
    ML_Factory::Release(nullptr);
}

}  // namespace
