#pragma once
// A button that stands for an action of a server entity: it shows the action's caption and
// state, and a click runs the action. The class library's buttons have no action link, so
// the screen that holds the button calls Suivre at each of its refreshes. Held by the
// screen that owns the button, and no longer than it.

class TAction;
class TButton;

class TLiaisonBoutonAction {
public:
    // Takes over the button's click.
    explicit TLiaisonBoutonAction(TButton* ABouton);
    TLiaisonBoutonAction(const TLiaisonBoutonAction&) = delete;
    TLiaisonBoutonAction& operator=(const TLiaisonBoutonAction&) = delete;

    // Null: none, the button then disabled. Then Suivre.
    void Lier(TAction* AAction);
    // The action's update, then its caption, enabled and visible state on the button.
    void Suivre();
    TAction* Action() const { return FAction; }

private:
    TButton* FBouton;
    TAction* FAction = nullptr;
};
