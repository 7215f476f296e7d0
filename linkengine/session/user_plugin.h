// The optional user plug-in that answers the two application-defined terminal requests.
//
// The module is looked up only in trusted places: the folder named by HXR_USER_PLUGIN_DIR, or
// else the folder of the running program (beside the agents). Never the current folder, which
// whoever starts the agent may be able to write to.
#pragma once

#include <cstdint>
#include <string>

class UserPlugin {
  public:
    using MessageCallback = uint32_t (*)(uint32_t a, uint32_t b, uint32_t c);
    using DataCallback = uint32_t (*)(uint32_t id, uint8_t* data, uint32_t len);

    static constexpr const char* kFileName = "HXCommUserCB.so";

    UserPlugin() = default;
    ~UserPlugin() { Unload(); }
    UserPlugin(const UserPlugin&) = delete;
    UserPlugin& operator=(const UserPlugin&) = delete;

    // Loads the module from the trusted folder; a missing module is not an error.
    bool Load();
    // Loads a module by its full path.
    bool LoadFrom(const std::string& path);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }

    // The callbacks' answers, or 0 without a plug-in or without that export.
    uint32_t ProcMessage(uint32_t a, uint32_t b, uint32_t c) const;
    uint32_t ProcData(uint32_t id, uint8_t* data, uint32_t len) const;

    // Folder the module is looked up in.
    static std::string TrustedFolder();

  private:
    void* handle_ = nullptr;
    MessageCallback message_ = nullptr;
    DataCallback data_ = nullptr;
};
