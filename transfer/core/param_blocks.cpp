#include "transfer/core/param_blocks.h"

#include <string>

namespace hxr::transfer {

void CTermSetParam::Visit(KeyVisitor& v, const KeyDefaults& d) {
    v.Int("Enable", enabled, 0);
    v.Str("SSID", ssid, QString());
    v.Str("HostIP", host_ip, QStringLiteral("0.0.0.0"));
    v.Str("HostSubnet", host_subnet, QStringLiteral("255.255.255.0"));
    v.Str("HostGateway", host_gateway, QStringLiteral("0.0.0.0"));
    v.Str("TermIP", term_ip, QStringLiteral("0.0.0.0"));
    v.Int("SendTermIP", send_term_ip, 1);
    v.Int("Authority", authority, 0);
    v.Int("Encrypt", encrypt, 0);
    v.Int("WEP_KeyNo", wep_key_no, 0);
    for (int n = 1; n <= 4; ++n) {
        const std::string suffix = std::to_string(n);
        v.Int(("WEP_KeySize" + suffix).c_str(), wep_key_size[n - 1], 0);
        v.Int(("WEP_KeyInpMode" + suffix).c_str(), wep_key_inp_mode[n - 1], 0);
        v.Secret(("WEP_Key" + suffix).c_str(), wep_key[n - 1], credentials_);
    }
    v.Secret("PSK", psk, credentials_);
    v.Str("UserID", user_id, QString());
    v.Secret("Password", password, credentials_);
    v.Str("RootCertificate", root_certificate, QString());
    v.Str("ClientCertificate", client_certificate, QString());
    v.Str("SecretKey", secret_key, QString());
    v.Str("SendDir", send_dir, d.program_folder);
    v.Int("ExistSubSendDir", exist_sub_send_dir, 0);
    v.Str("RecvDir", recv_dir, d.program_folder);
    v.Destinations(destinations);
    v.Str("FolderName", folder_name, d.program_folder);
    v.Int("HTDrv", ht_drv, 1);
    v.Int("RetryCount", retry_count, 3);
    v.Int("StopOnErr", stop_on_err, 1);
    v.Int("IsCompressed", is_compressed, 0);
    v.Commands(commands);
}

void CManualCommParam::Visit(KeyVisitor& v, const KeyDefaults& d) {
    v.Int("Enable", enabled, 0);
    v.Str("RecvDir", recv_dir, d.program_folder);
    v.Int("HTDrv", ht_drv, 1);
    v.Str("RemoteDir", remote_dir, QString());
    v.Int("IsCompressed", is_compressed, 0);
    v.Int("ConfirmDelete", confirm_delete, 0);
    v.Destinations(destinations);
}

void CListenCommParam::Visit(KeyVisitor& v, const KeyDefaults& d) {
    v.Int("Enable", enabled, 0);
    v.Int("AutoStartup", auto_startup, 0);
    v.Int("ModemModeEnable", modem_mode_enable, 0);
    v.Int("AutoExitOnListening", auto_exit_on_listening, 0);
    v.Int("DisableCloseOnListening", disable_close_on_listening, 0);
    v.Int("SocketServerMode", socket_server_mode, 1);
    v.Str("RecvDir", recv_dir, d.program_folder);
    v.Str("SendDir", send_dir, d.program_folder);
    v.Int("ExistSubRecvDir", exist_sub_recv_dir, 0);
    v.Int("GetSameFile", same_file_policy, 0);
    v.Int("ModemMode", modem_mode, 0);
    v.Destinations(destinations);
    // Not stored: listen runs use the block defaults whatever the file says.
    retry_count = 3;
    stop_on_err = 1;
    v.Int("RetryCount", retry_count, 3, KeyUse::kFixed);
    v.Int("StopOnErr", stop_on_err, 1, KeyUse::kFixed);
}

const char* CAutoCommParam::Section() const {
    return index_ == 0 ? "AutoFileTransParam1" : "AutoFileTransParam2";
}

void CAutoCommParam::Visit(KeyVisitor& v, const KeyDefaults& d) {
    v.Int("Enable", enabled, 0);
    v.Int("Cycle", cycle, 0);
    v.Int("WhatEveryDay", what_every_day, 1);
    v.Int("Week", week, 1);
    v.Int("Day", day, 1);
    v.Time("StartTime", start_time, d.now);
    v.Time("OpeningDay", opening_day, d.now);
    v.Time("InputOpeningDay", input_opening_day, d.now);
    v.Int("RemoteStart", remote_start, 0);
    v.Int("ListenPort", listen_port, 10000 + index_);
    v.Str("RecvDir", recv_dir, d.program_folder);
    v.Str("SendDir", send_dir, d.program_folder);
    v.Int("ExistSubRecvDir", exist_sub_recv_dir, 0);
    v.Int("ExistSubSendDir", exist_sub_send_dir, 0);
    v.Int("GetSameFile", same_file_policy, 0);
    v.Destinations(destinations);
    v.Str("FolderName", folder_name, d.program_folder);
    v.Int("HTDrv", ht_drv, 1);
    v.Int("RetryCount", retry_count, 3);
    v.Int("StopOnErr", stop_on_err, 1);
    v.Int("IsCompressed", is_compressed, 0);
    v.Commands(commands);
}

void CAutoCommParam::Reset(const KeyDefaults& d) {
    enabled = 0;
    cycle = 0;
    what_every_day = 1;
    week = 1;
    day = 1;
    opening_day = 0;
    start_time = 0;
    input_opening_day = d.now;
    remote_start = 0;
    listen_port = 10000 + index_;
    recv_dir = d.program_folder;
    send_dir = d.program_folder;
    folder_name = d.program_folder;
    exist_sub_recv_dir = 0;
    exist_sub_send_dir = 0;
    same_file_policy = 0;
    for (TransDestination& dest : destinations) dest.selected = 0;
    ht_drv = 1;
    retry_count = 3;
    stop_on_err = 1;
    is_compressed = 0;
    commands.clear();
}

}  // namespace hxr::transfer
