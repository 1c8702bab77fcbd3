/*
 * Wraps a QSocketNotifier for reading: Activer arms it, and a readable descriptor disarms it and
 * then runs the handler, which may arm it again.
 */
#include "platform/vcl/SurveillanceDescripteurs.h"

#include <QSocketNotifier>

struct TSurveillanceDescripteur::TImpl {
    QSocketNotifier Notificateur;
    explicit TImpl(int ADescripteur) : Notificateur(ADescripteur, QSocketNotifier::Read) {}
};

TSurveillanceDescripteur::TSurveillanceDescripteur(int ADescripteur,
                                                   std::function<void()> ASurLisible)
    : FDescripteur(ADescripteur), FImpl(std::make_unique<TImpl>(ADescripteur)) {
    // A QSocketNotifier is born enabled; without this the handler could run before the owner calls
    // Activer.
    FImpl->Notificateur.setEnabled(false);
    QSocketNotifier* notificateur = &FImpl->Notificateur;
    // The lambda holds the notifier, not this object, and the connection ends with the notifier.
    QObject::connect(notificateur, &QSocketNotifier::activated, notificateur,
                     [notificateur, surLisible = std::move(ASurLisible)] {
                         // Level-triggered: silent until the owner has read and re-armed.
                         notificateur->setEnabled(false);
                         if (surLisible) surLisible();
                     });
}

TSurveillanceDescripteur::~TSurveillanceDescripteur() = default;

void TSurveillanceDescripteur::Activer(bool AActive) {
    if (FImpl->Notificateur.isEnabled() != AActive) FImpl->Notificateur.setEnabled(AActive);
}

bool TSurveillanceDescripteur::Active() const {
    return FImpl->Notificateur.isEnabled();
}
