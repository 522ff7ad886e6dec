#pragma once

#include <cstdint>

class CLotSubject;

// Told of a lot's events (game-event numbers) by the lot it watches: the
// desk's structure tab first, then the town.
class CLotObserver {
 public:
  virtual ~CLotObserver() = default;
  virtual void OnLotEvent(CLotSubject* subject, std::int32_t event) = 0;
};
