// Type codes of the messages (the first u16 of every byte form).
#pragma once

#include <cstdint>

constexpr uint16_t kTypeResCommon = 1;
constexpr uint16_t kTypeKeepAlive = 2;  // no class; the session skips it
constexpr uint16_t kTypeReqSendMessage = 4;
constexpr uint16_t kTypeReqSendData = 6;
constexpr uint16_t kTypeResSendData = 7;
constexpr uint16_t kTypeReqDiscovery = 16;
constexpr uint16_t kTypeReqConnect = 32;
constexpr uint16_t kTypeResConnect = 33;
constexpr uint16_t kTypeReqDisconnect = 48;
constexpr uint16_t kTypeConDisconnect = 50;
constexpr uint16_t kTypeResDisconnect = 51;
constexpr uint16_t kTypeReqEmptyConfirm = 64;
constexpr uint16_t kTypeReqPutFile = 66;
constexpr uint16_t kTypeMacPutFile = 68;
constexpr uint16_t kTypeReqGetFile = 80;
constexpr uint16_t kTypeResGetFile = 81;
constexpr uint16_t kTypeMacGetFile = 82;
constexpr uint16_t kTypeReqFindFile = 128;
constexpr uint16_t kTypeResFindFile = 129;
constexpr uint16_t kTypeReqRenameFile = 144;
constexpr uint16_t kTypeReqRemoveFile = 146;
constexpr uint16_t kTypeReqPutParam = 176;
constexpr uint16_t kTypeReqStopServer = 208;
