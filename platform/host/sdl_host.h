// The desktop window: the screen at an integer scale with letterboxing, the
// mouse driver's arrow instead of the host pointer, the keyboard through the
// PC key map, the PC speaker's beep, screenshots and fullscreen on host keys.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host/letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace pc {

class Recorder;

struct SdlHostOptions {
    int scale = 0;  // 0: the largest that fits the display
    bool fullscreen = false;
    bool mute = false;
    std::string record;  // a file to write the session's input to, as a script
};

class SdlHost : public Host {
  public:
    explicit SdlHost(const SdlHostOptions& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False with *error when the record file cannot be written.
    bool Ready(std::string* error) const;

    bool OpenScreen(std::string& whyNot) override;
    void CloseScreen() override;
    void Present(const Frame& frame) override;
    uint64_t Now() override;
    bool WaitEvent(HostEvent& event, uint64_t deadline, WaitKind why) override;
    bool PollEvent(HostEvent& event) override;
    void Beep() override;
    void Suspend() override;
    void Resume() override;
    void Shutdown() override;

  private:
    void Translate(const SDL_Event& e);
    void TranslateKey(const SDL_Event& e);
    void QueueMouse(int windowX, int windowY, uint8_t buttons);
    void ReleaseHeldKeys();
    void Render();
    void RenderIfDue();
    void ToggleFullscreen();
    void Screenshot();
    bool Take(HostEvent& event);

    SdlHostOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool videoUp_ = false;
    bool shown_ = false;
    std::vector<uint32_t> rgb_;
    Frame frame_;
    bool dirty_ = false;
    uint64_t lastRender_ = 0;
    uint32_t lastGeneration_ = 0;
    // Where the screen sits in the window's drawable, for mapping the pointer back.
    Letterbox view_;
    uint8_t buttons_ = 0;
    std::deque<HostEvent> queue_;
    bool keyPressGiven_ = false;                  // since the program last waited
    std::vector<std::pair<uint8_t, bool>> held_;  // keys down, as the BIOS saw them
    bool altGr_ = false;
    bool swallowEnter_ = false;  // the Enter of Alt+Enter, up to its release
    uint32_t audio_ = 0;
    bool audioTried_ = false;
    std::unique_ptr<Recorder> recorder_;
    std::string recordError_;
};

}  // namespace pc
