// DemoWidgetsPhase: the demonstration screen of the interface's touch widgets: a push button, a
// three-state toggle, a vertical scroll pane with a bar over a column of panels (drawn clipped to
// the pane), and a panel dragged sideways between three snap points. It hears the buttons as a
// screen does and prints each call with its frame ("widgets: frame N ButtonPressed(1)"); when it
// goes it prints where everything came to rest. Headless runs with the same script print the same
// lines.
//
// Threads: main thread only (the GL context's).
#pragma once

#include <memory>

#include "framework/GameCore3D/objects/PhaseBase.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovObjectDelegate.h"

class JovScrollPane;
class JovToggleBehaviour;

class DemoWidgetsPhase : public PhaseBase, public JovObjectDelegate {
 public:
  // The screen number the view controller builds it for.
  static constexpr int kNumber = 10;
  static constexpr int kButtonId = 1;
  static constexpr int kToggleId = 2;

  DemoWidgetsPhase();
  ~DemoWidgetsPhase() override;

  int Tick(float dt) override;
  void Draw(float width, float height) override;

  void ButtonPressed(int button) override;
  void ButtonReleased(int button) override;

 private:
  void BuildButtons();
  void BuildScrollPane();
  void BuildDragPanel();
  void PrintCall(const char* call, int button) const;

  int frame_ = 0;
  std::unique_ptr<JovObject> root_;
  // Drawn clipped to the pane.
  std::unique_ptr<JovObject> pane_layer_;
  JovScrollPane* pane_ = nullptr;
  JovObject* drag_panel_ = nullptr;
  JovToggleBehaviour* toggle_ = nullptr;
};
