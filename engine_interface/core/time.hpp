// The engine clock. Headless, a frame's unscaled length is 1 / cap when a
// frame-rate cap is set and the configured frame length otherwise, so a run
// never depends on real time.
#pragma once

namespace engine {

class Time {
 public:
  // Scaled seconds since the run started; does not restart on a scene load.
  float time() const { return static_cast<float>(clock_); }
  double clock() const { return clock_; }
  // The scaled frame delta; inside a physics step, the fixed-step delta.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Negative or non-finite scales count as 0.
  void setTimeScale(float scale);
  int frameCount() const { return frameCount_; }

  // Frame-rate cap; 0 or below means none.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  float defaultFrameLength() const { return defaultFrameLength_; }
  void setDefaultFrameLength(float seconds);
  float frameLength() const;  // unscaled length of the next frame

 private:
  friend class Engine;
  double clock_ = 0;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1;
  int frameCount_ = 0;
  int targetFrameRate_ = 0;
  float defaultFrameLength_ = 1.0f / 60.0f;
  bool inPhysicsStep_ = false;
  double physicsAccumulator_ = 0;
};

}  // namespace engine
