#pragma once
// The class library's actions: a command with its caption, state and picture, shared by the
// controls and menu items that show it (its clients), which follow its changes; action
// lists group actions by category over one image list.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Composants.h"

#include <cstdint>
#include <vector>

class TBasicAction;
class TCustomActionList;
class TCustomImageList;

// What a client of an action hears: a change of the action's properties, or its end.
class TLienAction {
public:
    virtual ~TLienAction() = default;
    virtual void ActionModifiee(TBasicAction* AAction) = 0;
    // The action is being destroyed: the client must forget it.
    virtual void ActionLiberee(TBasicAction* AAction) = 0;
};

class TBasicAction : public TComponent {
    KT_CLASSE(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* AOwner);
    ~TBasicAction() override;

    // OnExecute; False when nothing handled it.
    virtual bool Execute();
    // OnUpdate; False when nothing handled it.
    virtual bool Update();

    void AjouterClient(TLienAction* AClient);
    void RetirerClient(TLienAction* AClient);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

protected:
    // Tells every client of a change.
    void Changed();

private:
    std::vector<TLienAction*> FClients;
};

class TCustomAction : public TBasicAction {
    KT_CLASSE(TCustomAction, TBasicAction)
public:
    explicit TCustomAction(TComponent* AOwner);
    ~TCustomAction() override;

    // Nothing when disabled; with AutoCheck the check mark flips first.
    bool Execute() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& AValue);
    bool Checked() const { return FChecked; }
    void SetChecked(bool AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t AValue);
    const String& Hint() const { return FHint; }
    void SetHint(const String& AValue);

    // The list that holds the action; null when none. Setting it moves the action there.
    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* AValue);
    // The position in its list; -1 without one.
    int32_t Index() const;

    // Free text grouping the actions of a list (no effect on the action itself).
    String Category;
    bool AutoCheck = false;

    // --- the group number (menus built from actions order their items by it) ---
    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t AValue) { FGroupIndex = AValue; }

private:
    friend class TCustomActionList;

    String FCaption;
    String FHint;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    int32_t FImageIndex = -1;
    int32_t FGroupIndex = 0;
    TCustomActionList* FActionList = nullptr;
};

class TAction : public TCustomAction {
    KT_CLASSE(TAction, TCustomAction)
public:
    explicit TAction(TComponent* AOwner);
};

// The actions of a list, in order; the list does not own them (their owner does) and lets
// them go when it is destroyed.
class TCustomActionList : public TComponent {
    KT_CLASSE(TCustomActionList, TComponent)
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int32_t ActionCount() const { return static_cast<int32_t>(FActions.size()); }
    TCustomAction* Actions(int32_t AIndex) const { return FActions.at(AIndex); }
    int32_t IndexOf(const TCustomAction* AAction) const;

    // The pictures the actions' ImageIndex names; not owned.
    TCustomImageList* Images = nullptr;

private:
    friend class TCustomAction;
    std::vector<TCustomAction*> FActions;
};

class TActionList : public TCustomActionList {
    KT_CLASSE(TActionList, TCustomActionList)
public:
    explicit TActionList(TComponent* AOwner);
};
