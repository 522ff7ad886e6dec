/*
 * Builds event records from separate words or from one command text; both ways end in the same cut
 * to capacity.
 */
#include "engine/script/EventRecord.h"

#include "engine/resources/WideText.h"

EventRecord MakeEventRecord(std::u16string_view command, std::u16string_view arg1, std::u16string_view arg2,
                            std::u16string_view arg3, std::u16string_view rest) {
  return EventRecord{
      CutToCapacity(command, kCommandWordUnits), CutToCapacity(arg1, kFirstArgumentUnits),
      CutToCapacity(arg2, kArgumentUnits),       CutToCapacity(arg3, kArgumentUnits),
      CutToCapacity(rest, kArgumentUnits),
  };
}

EventRecord SplitCommandWords(std::u16string_view text) {
  EventRecord words;
  SplitFields(text, u" ", &words.command, &words.arg1, &words.arg2, &words.arg3, &words.rest);
  // The split fills the fields at their full length, so the words go through MakeEventRecord to be
  // shortened.
  return MakeEventRecord(words.command, words.arg1, words.arg2, words.arg3, words.rest);
}
