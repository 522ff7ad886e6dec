#pragma once

#include <cstdint>
#include <vector>

class CLotObserver;

// A lot's side of its observers: it tells them, in the order they were
// added, of the start and end of its work and of its selection.
class CLotSubject {
 public:
  CLotSubject() = default;
  virtual ~CLotSubject() = default;
  CLotSubject(const CLotSubject&) = delete;
  CLotSubject& operator=(const CLotSubject&) = delete;

  virtual void AddObserver(CLotObserver* observer);
  // Every entry of that observer goes.
  virtual void RemoveObserver(CLotObserver* observer);
  // Each observer's OnLotEvent, in order.
  virtual void Notify(std::int32_t event);

  const std::vector<CLotObserver*>& Observers() const { return observers_; }

 private:
  // Not owned.
  std::vector<CLotObserver*> observers_;
};
