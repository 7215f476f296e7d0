// The service instance's stand-in for message boxes: each text goes to standard error as one
// line (the journal keeps it); the caller's default answer stands.
#pragma once

#include "transfer/core/message_box_service.h"

namespace hxr::transfer::app {

class StderrNoticeFace final : public IMessageBoxFace {
  public:
    int Show(const QString& text, int buttons, int default_answer) override;
};

// Installs the face as the service-mode notice face for the life of the object.
class ScopedServiceNotices {
  public:
    ScopedServiceNotices() : previous_(SetServiceNoticeFace(&face_)) {}
    ~ScopedServiceNotices() { SetServiceNoticeFace(previous_); }
    ScopedServiceNotices(const ScopedServiceNotices&) = delete;
    ScopedServiceNotices& operator=(const ScopedServiceNotices&) = delete;

  private:
    StderrNoticeFace face_;
    IMessageBoxFace* previous_;
};

}  // namespace hxr::transfer::app
