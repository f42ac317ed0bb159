#pragma once
// Anything a UI task keeps alive for the length of its own life; deleted through this
// virtual destructor when the task goes.

class COwnedObject {
 public:
  COwnedObject() = default;
  virtual ~COwnedObject() = default;
  COwnedObject(const COwnedObject&) = delete;
  COwnedObject& operator=(const COwnedObject&) = delete;
};
