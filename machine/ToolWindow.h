// One tool window's life: made hidden at its first use; closing destroys it, so that its next use makes
// it again with its controls at their initial values, unless it is one that keeps what the user would lose.
#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>

#include <functional>
#include <utility>

enum class OnClose { Destroy, Keep };

template <class Window>
class ToolWindow {
 public:
  // Setup connects each new window to the main window and the machine.
  explicit ToolWindow(OnClose on_close = OnClose::Destroy, std::function<void(Window&)> setup = {})
      : on_close_(on_close), setup_(std::move(setup)) {}
  ToolWindow(const ToolWindow&) = delete;
  ToolWindow& operator=(const ToolWindow&) = delete;
  ~ToolWindow() {
    delete closed_.data();
    delete window_;
  }

  Window& Get() {
    if (!window_) {
      delete closed_.data();   // its destructor lets go of the hooks before the new window takes them
      window_ = new Closing(*this);
      if (setup_) setup_(*window_);
    }
    return *window_;
  }
  Window* operator->() { return &Get(); }
  Window* Existing() const { return window_; }

 private:
  class Closing final : public Window {
   public:
    explicit Closing(ToolWindow& owner) : owner_(owner) {}

   protected:
    void closeEvent(QCloseEvent* event) override {
      Window::closeEvent(event);
      if (event->isAccepted() && owner_.on_close_ == OnClose::Destroy) owner_.Forget();
    }

   private:
    ToolWindow& owner_;
  };

  // The closed window is deleted once its close has been handled, or at the next use, whichever is first.
  void Forget() {
    delete closed_.data();
    closed_ = std::exchange(window_, nullptr);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [closed = closed_] { delete closed.data(); }, Qt::QueuedConnection);
  }

  OnClose on_close_;
  std::function<void(Window&)> setup_;
  Window* window_ = nullptr;
  QPointer<Window> closed_;
};
