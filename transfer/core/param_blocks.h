// The parameter blocks of the ways of working: terminal set-up, manual, listen and the two
// automatic settings. Each reads and writes only the keys of its own section.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "transfer/core/file_cmd.h"
#include "transfer/core/param_keys.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

// The members every block has; each block stores only those its section names.
class CCommonParam {
  public:
    virtual ~CCommonParam() = default;

    int enabled = 0;                             // Enable
    QString recv_dir;                            // RecvDir
    QString send_dir;                            // SendDir
    int exist_sub_recv_dir = 0;                  // ExistSubRecvDir
    int exist_sub_send_dir = 0;                  // ExistSubSendDir
    int same_file_policy = 0;                    // GetSameFile: 0 append, 1 new name, 2 overwrite
    std::vector<TransDestination> destinations;  // PortNum + indexed keys
    int retry_count = 3;                         // RetryCount
    int stop_on_err = 1;                         // StopOnErr
    int is_compressed = 0;                       // IsCompressed
    std::vector<CFileCmd> commands;              // CmdNum + indexed keys
};

// Terminal initial set-up, section TermInitParam.
class CTermSetParam : public CCommonParam {
  public:
    static constexpr char kSection[] = "TermInitParam";

    QString ssid;
    QString host_ip = QStringLiteral("0.0.0.0");
    QString host_subnet = QStringLiteral("255.255.255.0");
    QString host_gateway = QStringLiteral("0.0.0.0");
    QString term_ip = QStringLiteral("0.0.0.0");
    int send_term_ip = 1;
    int authority = 0;
    int encrypt = 0;
    int wep_key_no = 0;
    std::array<int, 4> wep_key_size{};      // WEP_KeySize1 ... 4
    std::array<int, 4> wep_key_inp_mode{};  // WEP_KeyInpMode1 ... 4
    std::array<QString, 4> wep_key;         // WEP_Key1 ... 4 (protected at rest)
    QString psk;                            // protected at rest
    QString user_id;
    QString password;  // protected at rest
    QString root_certificate;
    QString client_certificate;
    QString secret_key;  // a file path
    QString folder_name;
    int ht_drv = 1;

    void Visit(KeyVisitor& v, const KeyDefaults& d);

  private:
    CredentialMemo credentials_;
};

// Manual transfer, section FileMainteParam.
class CManualCommParam : public CCommonParam {
  public:
    static constexpr char kSection[] = "FileMainteParam";

    int ht_drv = 1;      // terminal drive 0-5
    QString remote_dir;  // last terminal folder
    int confirm_delete = 0;

    void Visit(KeyVisitor& v, const KeyDefaults& d);
};

// Listening, section TermServerParam. Its runs always use RetryCount 3 and StopOnErr 1.
class CListenCommParam : public CCommonParam {
  public:
    static constexpr char kSection[] = "TermServerParam";

    int auto_startup = 0;                // start listening when the application starts
    int modem_mode_enable = 0;           // serial ports are listened on through a modem
    int auto_exit_on_listening = 0;      // leave the application when a listen run ends
    int disable_close_on_listening = 0;  // gray the close item while listening
    int socket_server_mode = 1;          // wireless terminals are listened for passively
    int modem_mode = 0;

    void Visit(KeyVisitor& v, const KeyDefaults& d);
};

// One automatic setting, sections AutoFileTransParam1 and AutoFileTransParam2.
class CAutoCommParam : public CCommonParam {
  public:
    explicit CAutoCommParam(int index = 0) : listen_port(10000 + index), index_(index) {}

    int cycle = 0;
    int what_every_day = 1;
    int week = 1;  // bit 0 Sunday ... bit 6 Saturday
    int day = 1;
    uint32_t start_time = 0;         // seconds since 1970 UTC, low 32 bits
    uint32_t opening_day = 0;        // seconds since 1970 UTC, low 32 bits
    uint32_t input_opening_day = 0;  // seconds since 1970 UTC, low 32 bits
    int remote_start = 0;            // 1 = started by the remote-control socket
    int listen_port;                 // 10000 + index
    QString folder_name;
    int ht_drv = 1;
    // The subfolder flags as of the last load or save, so that a screen can tell a change.
    int saved_exist_sub_send_dir = 0;
    int saved_exist_sub_recv_dir = 0;

    int index() const { return index_; }
    const char* Section() const;  // AutoFileTransParam1 or AutoFileTransParam2

    void Visit(KeyVisitor& v, const KeyDefaults& d);
    // The values of a deleted setting: defaults, times at 1970 but InputOpeningDay now, every
    // destination unselected (the list kept), no commands.
    void Reset(const KeyDefaults& d);
    // Copies the subfolder flags to the remembered pair.
    void RememberSubfolders() {
        saved_exist_sub_send_dir = exist_sub_send_dir;
        saved_exist_sub_recv_dir = exist_sub_recv_dir;
    }

  private:
    int index_;
};

}  // namespace hxr::transfer
