/*
 * Makes the interface known to content and ties it into the frame. `RegisterUiTypes` fills the
 * tables of readable files, enumerations and components; `InstallUi` adds the work of each frame.
 * Pointer events and typing run in the input phase whether or not there is a window. Layout runs
 * once a frame, either inside the render service's overlay just before drawing or, without a
 * window or render service, as a phase hook of its own.
 */
#include "engine/ui/ui_setup.h"

#include "engine/application.h"
#include "engine/content/asset.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/render_service.h"
#include "engine/render/ui_text_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"

namespace tf {
namespace {

/// Stops listening to the keyboard before the window goes.
class UiTyping : public Service {
public:
    UiTyping() {
        // Passes system text on to the input fields through static calls. The function captures
        // nothing, so it doesn't depend on this object's address.
        SetSystemTextSink([](const SystemTextEvent& event) {
            switch (event.kind) {
                case SystemTextEvent::Kind::Text:
                    InputField::FeedText(event.text);
                    break;
                case SystemTextEvent::Kind::Backspace:
                    InputField::FeedBackspace();
                    break;
                case SystemTextEvent::Kind::Submit:
                    InputField::FeedSubmit();
                    break;
            }
        });
    }
    // An empty function takes the place of the one set at construction, so text arriving during
    // shutdown no longer reaches the input fields.
    ~UiTyping() override { SetSystemTextSink({}); }
};

}  // namespace

// The strings are the names these tables know things by, separate from the C++ names: renaming a
// class changes nothing for content, while changing a string does.
void RegisterUiTypes() {
    // Interface sprites name their pictures, and the interface's renderer reads its shaders from
    // shaders/, where a shader may include the common parts.
    Assets::RegisterReadFiles("**/*.svg");
    Assets::RegisterReadFiles("**/*.png");
    Assets::RegisterReadFiles("shaders/*.shader");
    Assets::RegisterReadFiles("shaders/*.glsl");
    // Each pair carries its own value, so the order of pairs is free, but an enumerator added
    // later has no name here until it gets a pair.
    RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                              {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnum<ImageType>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                              {"Vertical", FillMethod::Vertical},
                              {"Radial360", FillMethod::Radial360}});
    RegisterEnum<FitMode>({{"Unconstrained", FitMode::Unconstrained},
                           {"MinSize", FitMode::MinSize},
                           {"PreferredSize", FitMode::PreferredSize}});
    RegisterEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
    RegisterEnum<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                                {"Elastic", MovementType::Elastic},
                                {"Clamped", MovementType::Clamped}});
    RegisterEnum<InputContentType>({{"Standard", InputContentType::Standard},
                                    {"IntegerNumber", InputContentType::IntegerNumber},
                                    {"DecimalNumber", InputContentType::DecimalNumber}});

    // General types come before the ones built on them, such as `Graphic` before `Text`, and
    // `Selectable` before `Button`, `Toggle` and `Slider`. Keep that order when adding a
    // component.
    Types::Register<RectTransform>("RectTransform");
    Types::Register<Canvas>("Canvas");
    Types::Register<CanvasScaler>("CanvasScaler");
    Types::Register<CanvasGroup>("CanvasGroup");
    Types::Register<UiSprite>("UiSprite");
    Types::Register<Graphic>("Graphic");
    // The name here is shorter than the class: content says "Image" for `UiImage`.
    Types::Register<UiImage>("Image");
    Types::Register<RawImage>("RawImage");
    Types::Register<Text>("Text");
    Types::Register<Mask>("Mask");
    Types::Register<RectMask2D>("RectMask2D");
    Types::Register<LayoutElement>("LayoutElement");
    Types::Register<LayoutGroup>("LayoutGroup");
    Types::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Types::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    Types::Register<ContentSizeFitter>("ContentSizeFitter");
    Types::Register<Selectable>("Selectable");
    Types::Register<Button>("Button");
    Types::Register<Toggle>("Toggle");
    Types::Register<Slider>("Slider");
    Types::Register<InputField>("InputField");
    Types::Register<ScrollRect>("ScrollRect");
    Types::Register<Joystick>("Joystick");
}

// Looks for the window and the render service once, at this call, so both have to be in place
// beforehand; otherwise the branch without drawing is taken for good.
void InstallUi(Application& application) {
    application.AddPhaseHook(Phase::Input, "interface pointer events and typing", [] {
        // Pointer events go first, so whatever a tap changes is settled before the same frame's
        // typing is handled.
        EventSystem::Process();
        InputField::ProcessTyping();
    });
    Window* window = application.window();
    RenderService* drawing = application.FindService<RenderService>();
    if (window && drawing) {
        application.AddService(std::make_unique<UiTyping>());
        // The application owns the renderer. The overlay below keeps only a reference, so the
        // renderer must live as long as the overlay can be called.
        UiRenderer& renderer =
            application.AddService(std::make_unique<UiRenderer>(*window, application.options().contentDir / "shaders"));
        // The interface lays out and draws over the scene as the frame is drawn, so that screenshots
        // show it too.
        drawing->AddOverlay([&renderer](glm::ivec2) {
            // Layout has to come before drawing, because graphics read their rectangles when they
            // make their quads. The size passed in is ignored, as `DrawFrame` asks the window
            // itself.
            UiLayout::Run();
            renderer.DrawFrame();
        });
        // Leaving here keeps layout from being hooked a second time and running twice a frame.
        return;
    }
    // Without drawing, rectangles are still kept up to date for code that reads them, such as the
    // text measurements.
    application.AddPhaseHook(Phase::LayoutAndDraw, "interface layout", [] { UiLayout::Run(); });
}

}  // namespace tf
