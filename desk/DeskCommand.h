#pragma once

// What a desk button does when pressed: one of the town's actions, which
// reads the pressed button back from the desk. Tabs own their commands and
// delete them through this base.
class CDeskCommand {
 public:
  CDeskCommand() = default;
  virtual ~CDeskCommand() = default;
  CDeskCommand(const CDeskCommand&) = delete;
  CDeskCommand& operator=(const CDeskCommand&) = delete;

  virtual void Execute() = 0;
};
