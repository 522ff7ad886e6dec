// The level save's HUD pop-ups: the live environment, happiness and number
// lists, the two icon queues, and every lot's money and energy-credit lists
// and queues. The materials and energy-credit icons at the desk are not kept.
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/WideText.h"
#include "engine/script/StateList.h"
#include "town/Quillhaven.h"
#include "town/StoreValues.h"

namespace {

// The kinds a record may hold: the icons 0 to 5 and the numbers 8 to 10.
bool KnownKind(std::int32_t kind) {
  // Both ranges include their ends, so 6 and 7, which lie between them, are refused along with
  // negative kinds and those above 10.
  return (kind >= kEnvironmentPopup && kind <= kMaterialsPopup) ||
         (kind >= kMoneyNumberPopup && kind <= kMaterialsNumberPopup);
}

// The names of one list's records: a count tag, then a state and a text per
// record, each name given the numbers that pick the list and then the index.
struct PopupNames {
  std::u16string count;
  std::u16string state;  // a format whose last argument is the index
  std::u16string text;
};

// The callers number the lists: 0 environment, 1 happiness, 2 numbers. Saving and restoring must
// use the same number for the same list.
PopupNames LiveNames(std::int32_t prefix, std::int32_t list) {
  return {FormatW(u"%d_g_num_%d_popups", prefix, list), FormatW(u"g_popup_state_%d_%d_", prefix, list),
          FormatW(u"g_popup_text_%d_%d_", prefix, list)};
}

// Queues 0 and 1 reuse the numbers of the live environment and happiness lists; the "q" in the
// names keeps their records apart.
PopupNames QueueNames(std::int32_t prefix, std::int32_t queue) {
  return {FormatW(u"%d_g_num_q_%d_popups", prefix, queue), FormatW(u"g_q_popup_state_%d_%d_", prefix, queue),
          FormatW(u"g_q_popup_text_%d_%d_", prefix, queue)};
}

// The count names the kind before the lot, the records name the lot before the kind. With prefix
// 0, lot 12 and kind 3, the count is "0_g_num_3_popups_12" and the first state
// "g_popup_state_0_12_3_0". Changing either order would lose the lists in existing saves.
PopupNames LotLiveNames(std::int32_t prefix, std::int32_t lotId, std::int32_t kind) {
  return {FormatW(u"%d_g_num_%d_popups_%d", prefix, kind, lotId),
          FormatW(u"g_popup_state_%d_%d_%d_", prefix, lotId, kind),
          FormatW(u"g_popup_text_%d_%d_%d_", prefix, lotId, kind)};
}

PopupNames LotQueueNames(std::int32_t prefix, std::int32_t lotId, std::int32_t kind) {
  return {FormatW(u"%d_g_q_num_%d_popups_%d", prefix, kind, lotId),
          FormatW(u"g_q_popup_state_%d_%d_%d_", prefix, lotId, kind),
          FormatW(u"g_q_popup_text_%d_%d_%d_", prefix, lotId, kind)};
}

// Joins the index to the end of a finished stem: "g_popup_state_0_2_" and 4 give
// "g_popup_state_0_2_4".
std::u16string Indexed(const std::u16string& stem, std::int32_t index) { return stem + FormatW(u"%d", index); }

void SavePopupList(const PopupNames& names, const PopupList& list) {
  WriteTag(names.count, static_cast<std::int32_t>(list.size()));
  std::int32_t index = 0;
  for (const PopupRecord& record : list) {
    StateListWriter out;
    // The six values carry no names, so their order is the format: RestorePopupList must read them
    // in this same order and with the matching calls.
    out.IntOrNone(record.kind);
    out.Real(record.x);
    out.Real(record.y);
    out.Real(record.dx);
    out.Real(record.dy);
    out.Real(record.timeToLive);
    WriteText(Indexed(names.state, index), out.Finish());
    WriteText(Indexed(names.text, index), record.text);
    ++index;
  }
}

// Appends to the list and does not empty it first, so records already there stay in front.
void RestorePopupList(const PopupNames& names, PopupList& list) {
  const std::int32_t count = ReadTag(names.count);
  std::u16string value;
  // The state is read in the loop's condition, so a missing one ends the list before the body
  // runs. A missing text does not.
  for (std::int32_t index = 0; index < count && ReadText(Indexed(names.state, index), value); ++index) {
    StateListReader in(value);
    PopupRecord record;
    record.kind = in.IntOrNone();
    record.x = in.Real();
    record.y = in.Real();
    record.dx = in.Real();
    record.dy = in.Real();
    record.timeToLive = in.Real();
    if (!KnownKind(record.kind)) {
      DebugLog(u"CQuillhaven::RestorePopUps - %s holds kind %d: dropped", Indexed(names.state, index), record.kind);
      // Drops this record alone: the index still moves on, so the records after it are read under
      // their own names.
      continue;
    }
    ReadText(Indexed(names.text, index), record.text);
    list.push_back(std::move(record));
  }
}

}  // namespace

void CQuillhaven::SavePopUps() {
  const std::int32_t prefix = SavePrefix();
  SavePopupList(LiveNames(prefix, 0), environmentPopups);
  SavePopupList(LiveNames(prefix, 1), happinessPopups);
  SavePopupList(LiveNames(prefix, 2), numberPopups);
  // The money map decides which lots are saved, and the energy-credit list is looked up by the
  // same id. The lookup creates an empty list where a lot has none, so a count of 0 is still
  // written for it.
  for (const auto& [lotId, list] : lotMoneyPopups) {
    SavePopupList(LotLiveNames(prefix, lotId, kMoneyPopup), list);
    SavePopupList(LotLiveNames(prefix, lotId, kWattsPopup), lotWattsPopups[lotId]);
  }
  SavePopupList(QueueNames(prefix, 0), environmentPopupQueue);
  SavePopupList(QueueNames(prefix, 1), happinessPopupQueue);
  for (const auto& [lotId, queue] : lotMoneyPopupQueue) {
    SavePopupList(LotQueueNames(prefix, lotId, kMoneyPopup), queue);
    SavePopupList(LotQueueNames(prefix, lotId, kWattsPopup), lotWattsPopupQueue[lotId]);
  }
}

void CQuillhaven::RestorePopUps() {
  const std::int32_t prefix = SavePrefix();
  RestorePopupList(LiveNames(prefix, 0), environmentPopups);
  RestorePopupList(LiveNames(prefix, 1), happinessPopups);
  RestorePopupList(LiveNames(prefix, 2), numberPopups);
  RestorePopupList(QueueNames(prefix, 0), environmentPopupQueue);
  RestorePopupList(QueueNames(prefix, 1), happinessPopupQueue);
  // Only lots already in the map are visited, so the lots' entries must exist before this call;
  // the store is not searched for others. The queues below depend on their own map in the same
  // way.
  for (auto& [lotId, list] : lotMoneyPopups) {
    RestorePopupList(LotLiveNames(prefix, lotId, kMoneyPopup), list);
    RestorePopupList(LotLiveNames(prefix, lotId, kWattsPopup), lotWattsPopups[lotId]);
  }
  for (auto& [lotId, queue] : lotMoneyPopupQueue) {
    RestorePopupList(LotQueueNames(prefix, lotId, kMoneyPopup), queue);
    RestorePopupList(LotQueueNames(prefix, lotId, kWattsPopup), lotWattsPopupQueue[lotId]);
  }
  // Set on each restore, even when no list got a record back.
  lotPopupsPending_ = true;
}
