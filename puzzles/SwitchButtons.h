// The five switch buttons. They share the stepping (SwitchButtonBase) and differ only in what an
// index change alters: a picture, a label's text, a tint, a rotation or a size. The list of looks
// and, where not the default, the sounds and `isReversal` are set in the board's template.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/names/AudioNames.h"
#include "core/Color.h"
#include "puzzles/ISwitchButton.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/Geometry.h"

namespace larkspur {

class Image;
class Label;
class View;

class SwitchButtonBase : public ViewBase, public ISwitchButton {
public:
    int32_t Index() const override { return index_; }
    void SetIndex(int32_t index) override;
    Subject<ISwitchButton*>& Clicked() override { return clicked_; }

    const std::string& ClickSoundName() const override { return clickSoundName_; }
    void SetClickSoundName(std::string path) override { clickSoundName_ = std::move(path); }
    const std::string& NextSoundName() const override { return nextSoundName_; }
    void SetNextSoundName(std::string path) override { nextSoundName_ = std::move(path); }
    const std::string& PrevSoundName() const override { return prevSoundName_; }
    void SetPrevSoundName(std::string path) override { prevSoundName_ = std::move(path); }
    // The switch's own flag; hides Behaviour::IsEnabled (the lifecycle state) on purpose.
    bool IsEnabled() const override { return isEnabled_; }
    void SetIsEnabled(bool enabled) override { isEnabled_ = enabled; }

    void OnClicked() override;
    bool IsReversal() const override { return isReversal_; }
    void SetIsReversal(bool reversal) { isReversal_ = reversal; }
    void Next() override;
    void Prev() override;

    // How many looks the template gave.
    virtual size_t LookCount() const = 0;

    // The part every switch button's template entry shares.
    template <typename C>
    static void DescribeSwitch(ClassBuilder<C>& c) {
        c.Field("clickSoundName", &SwitchButtonBase::clickSoundName_);
        c.Field("nextSoundName", &SwitchButtonBase::nextSoundName_);
        c.Field("prevSoundName", &SwitchButtonBase::prevSoundName_);
        c.Field("isReversal", &SwitchButtonBase::isReversal_);
        c.Handler("OnClicked", &SwitchButtonBase::OnClicked);
        c.Handler("Next", &SwitchButtonBase::Next);
        c.Handler("Prev", &SwitchButtonBase::Prev);
    }

protected:
    // Checks the looks and finds the target before anything can step the button.
    void Awake() override;
    // Resolves the thing the looks alter (the field, else the button's own view); Fail()s when
    // there is none.
    virtual void FindTarget() = 0;
    virtual void ApplyLook(size_t index) = 0;
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    void Step(std::string_view sound, bool forward);

    int32_t index_ = 0;
    bool isEnabled_ = true;
    bool isReversal_ = false;
    std::string clickSoundName_{AudioNames::Switch};
    std::string nextSoundName_{AudioNames::Switch};
    std::string prevSoundName_{AudioNames::Switch};
    Subject<ISwitchButton*> clicked_;
};

// Shows picture i (a resource path) in its image.
class SwitchButtonImage final : public SwitchButtonBase {
public:
    std::vector<std::string> images;
    Image* image = nullptr;

    static void Describe(ClassBuilder<SwitchButtonImage>& c) {
        DescribeSwitch(c);
        c.Field("images", &SwitchButtonImage::images);
        c.Field("image", &SwitchButtonImage::image);
    }
    size_t LookCount() const override { return images.size(); }

protected:
    void FindTarget() override;
    void ApplyLook(size_t index) override;
};

// Shows text i in its label. Letter and digit boards compare these texts.
class SwitchButtonText final : public SwitchButtonBase {
public:
    std::vector<std::string> texts;
    Label* text = nullptr;

    static void Describe(ClassBuilder<SwitchButtonText>& c) {
        DescribeSwitch(c);
        c.Field("texts", &SwitchButtonText::texts);
        c.Field("text", &SwitchButtonText::text);
    }
    size_t LookCount() const override { return texts.size(); }
    // What the label shows now.
    const std::string& Text() const;

protected:
    void FindTarget() override;
    void ApplyLook(size_t index) override;
};

// Tints its image with colour i.
class SwitchButtonColor final : public SwitchButtonBase {
public:
    std::vector<Color> colors;
    Image* image = nullptr;

    static void Describe(ClassBuilder<SwitchButtonColor>& c) {
        DescribeSwitch(c);
        c.Field("colors", &SwitchButtonColor::colors);
        c.Field("image", &SwitchButtonColor::image);
    }
    size_t LookCount() const override { return colors.size(); }

protected:
    void FindTarget() override;
    void ApplyLook(size_t index) override;
};

// Turns its view to angle i: degrees clockwise as seen on screen, like a template's "rotation".
class SwitchButtonAngle final : public SwitchButtonBase {
public:
    std::vector<float> angles;
    View* target = nullptr;

    static void Describe(ClassBuilder<SwitchButtonAngle>& c) {
        DescribeSwitch(c);
        c.Field("angles", &SwitchButtonAngle::angles);
        c.Field("target", &SwitchButtonAngle::target);
    }
    size_t LookCount() const override { return angles.size(); }

protected:
    void FindTarget() override;
    void ApplyLook(size_t index) override;
};

// Gives its view size i (width, height in layout units).
class SwitchButtonSize final : public SwitchButtonBase {
public:
    std::vector<Vec2> sizes;
    View* target = nullptr;

    static void Describe(ClassBuilder<SwitchButtonSize>& c) {
        DescribeSwitch(c);
        c.Field("sizes", &SwitchButtonSize::sizes);
        c.Field("target", &SwitchButtonSize::target);
    }
    size_t LookCount() const override { return sizes.size(); }

protected:
    void FindTarget() override;
    void ApplyLook(size_t index) override;
};

}  // namespace larkspur
