// What the client and the server share: checks, common properties, unit search, persistence.
#include <hxcomm.h>

#include "hxrcomm_objects.h"
#include "object_core.h"
#include "properties.h"

namespace hxrcomm {

using detail::Core;

namespace {

template <class T>
Returned<T> Get(const Core& core, std::string_view name) {
    Outcome o = core.Check(name);
    if (!o.ok()) return {std::move(o), T{}};
    std::lock_guard lock(core.mu);
    return {{}, std::get<T>(detail::ReadProperty(core, name))};
}

}  // namespace

Object::Object(std::shared_ptr<Core> core) : core_(std::move(core)) {}

// The event thread calls into the derived core, so it ends before anything is torn down.
Object::~Object() {
    core_->Shutdown();
}

ObjectKind Object::kind() const {
    return core_->kind();
}
uint64_t Object::ObjectId() const {
    return core_->id();
}
bool Object::closed() const {
    return core_->closed();
}

Outcome Object::Close() {
    if (core_->closed()) return {};
    Outcome o = core_->Check("Close");
    if (!o.ok()) return o;
    core_->Shutdown();
    return {};
}

Returned<int64_t> Object::CradleType() const {
    return Get<int64_t>(*core_, "CradleType");
}
Outcome Object::SetCradleType(int64_t v) {
    return detail::PutProperty(*core_, "CradleType", v);
}
Returned<std::string> Object::IPAddress() const {
    return Get<std::string>(*core_, "IPAddress");
}
Outcome Object::SetIPAddress(const std::string& v) {
    return detail::PutProperty(*core_, "IPAddress", v);
}
Returned<int64_t> Object::PortNo() const {
    return Get<int64_t>(*core_, "PortNo");
}
Outcome Object::SetPortNo(int64_t v) {
    return detail::PutProperty(*core_, "PortNo", v);
}
Returned<std::string> Object::RecvFolder() const {
    return Get<std::string>(*core_, "RecvFolder");
}
Outcome Object::SetRecvFolder(const std::string& v) {
    return detail::PutProperty(*core_, "RecvFolder", v);
}
Returned<std::string> Object::SendFolder() const {
    return Get<std::string>(*core_, "SendFolder");
}
Outcome Object::SetSendFolder(const std::string& v) {
    return detail::PutProperty(*core_, "SendFolder", v);
}
Returned<bool> Object::ShowDialog() const {
    return Get<bool>(*core_, "ShowDialog");
}
Outcome Object::SetShowDialog(bool v) {
    return detail::PutProperty(*core_, "ShowDialog", v);
}
Returned<int64_t> Object::TimeOut() const {
    return Get<int64_t>(*core_, "TimeOut");
}
Outcome Object::SetTimeOut(int64_t v) {
    return detail::PutProperty(*core_, "TimeOut", v);
}
Returned<bool> Object::TimeSet() const {
    return Get<bool>(*core_, "TimeSet");
}
Outcome Object::SetTimeSet(bool v) {
    return detail::PutProperty(*core_, "TimeSet", v);
}

Returned<int64_t> Object::SearchCradle(int64_t param) {
    Outcome o = core_->Check("SearchCradle");
    if (o.ok()) o = detail::CheckRange("SearchCradle", param, INT32_MIN, INT32_MAX);
    if (!o.ok()) return {std::move(o), 0};
    int num = 0;
    o = core_->Run([&] { hxcommSearchCradle(static_cast<int>(param), &num); });
    return {std::move(o), num};
}

Returned<bool> Object::GetCradleNext() {
    Outcome o = core_->Check("GetCradleNext");
    if (!o.ok()) return {std::move(o), false};
    bool got = false;
    o = core_->Run([&] {
        HXCOMM_HTInfo unit{};
        got = hxcommGetCradleNext(&unit) == 1;
        if (got) {
            std::lock_guard lock(core_->mu);
            core_->ht = unit;
        }
    });
    return {std::move(o), got};
}

Returned<PropertyBag> Object::Save() const {
    Outcome o = core_->Check("save");
    if (!o.ok()) return {std::move(o), {}};
    PropertyBag bag;
    std::lock_guard lock(core_->mu);
    for (std::string_view name : detail::kPersisted) {
        bag.emplace(std::string(name), detail::ReadProperty(*core_, name));
    }
    return {{}, std::move(bag)};
}

Outcome Object::Load(const PropertyBag& bag) {
    Outcome o = core_->CheckPut("load");
    if (!o.ok()) return o;
    for (const auto& [name, value] : bag) {
        bool persisted = false;
        for (std::string_view p : detail::kPersisted) persisted = persisted || p == name;
        if (!persisted) return {Status::kBadValue, "load: " + name + " is not a saved property"};
        o = detail::CheckProperty(name, value);
        if (!o.ok()) return {o.status, "load: " + o.message};
    }
    std::lock_guard lock(core_->mu);
    for (const auto& [name, value] : bag) detail::StoreProperty(*core_, name, value);
    return {};
}

namespace events {
int EventFd() {
    return detail::EventQueue::ForThisThread()->fd();
}
PumpResult Pump(int timeout_ms, const EventHandler& handler) {
    return detail::EventQueue::ForThisThread()->Pump(timeout_ms, handler);
}
bool Pumping() {
    return detail::EventQueue::ForThisThread()->pumping();
}
size_t Pending() {
    return detail::EventQueue::ForThisThread()->size();
}
}  // namespace events

std::unique_ptr<Object> CreateObject(std::string_view progid) {
    const auto kind = KindOfProgId(progid);
    if (!kind) return nullptr;
    if (*kind == ObjectKind::kClient) return std::make_unique<Client>();
    return std::make_unique<Server>();
}

}  // namespace hxrcomm
