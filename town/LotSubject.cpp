#include "town/LotSubject.h"

#include <algorithm>

#include "town/LotObserver.h"

void CLotSubject::AddObserver(CLotObserver* observer) { observers_.push_back(observer); }

void CLotSubject::RemoveObserver(CLotObserver* observer) { std::erase(observers_, observer); }

void CLotSubject::Notify(std::int32_t event) {
  // A copy: an observer that adds or removes one does not pull the list from under the walk.
  const std::vector<CLotObserver*> observers = observers_;
  for (CLotObserver* observer : observers) {
    observer->OnLotEvent(this, event);
  }
}
