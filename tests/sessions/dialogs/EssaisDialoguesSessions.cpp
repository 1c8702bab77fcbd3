/*
 * Sets up the process-wide state the dialogs run in and takes it down again: an application,
 * entries in the extension dictionary, two drawn images and a URL opener. Messages and addresses
 * are recorded in vectors instead of being shown or opened, and the tests read them back through
 * the fixture. A test that opens a dialog through a blocking call first leaves a gesture with
 * QuandModale, which the idle handler plays on the modal form from inside that call. TearDown has
 * to undo each registration, because the handlers hold references to the fixture and to the tests'
 * locals.
 */
#include "tests/sessions/dialogs/EssaisDialoguesSessions.h"

#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/ImplInformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/values/Version.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/ModaleEssai.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <memory>

KT_DEFINIR_CLASSE(essais::TGestionMessagesNotes, TObjetInterfacable, IGestionMessageSimple)

namespace essais {

namespace {

// A 16-pixel picture of a tick or a cross, drawn as the product's images are.
std::string Marque(bool ATick) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ATick ? QColor(0, 160, 0) : QColor(210, 0, 0), 2.5));
    if (ATick) {
        p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
        p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
    } else {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    // The painter has to let go of the image before it is encoded on the next line.
    p.end();
    return OctetsImage(image, "PNG");
}

} // namespace

int32_t TGestionMessagesNotes::AfficherMessage(bool, const String& ATexte, const String& ATitre,
                                               TypeMessageSimple, TypeBoutonsMessageSimple,
                                               TControl*, bool, bool, TypeMiseEnAttenteMessage,
                                               TypeOptionsMessageSimple) {
    // The text and the title of one message share an index in the two vectors. Returning at once,
    // with no window, keeps a refusal inside a dialog from blocking the test.
    Textes.push_back(ATexte);
    Titres.push_back(ATitre);
    return 1;
}

void DialoguesSessions::SetUp() {
    app_ = Creer<TApplication>(nullptr);
    info_ = Creer<TInformationApplication>(u"VELLARY", u"DARUDERERADUHTTP",
                                           TypeVersion::Create({2024, 1, 2, 3}), FRANCE);
    TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                        info_.Get());
    Ref<IGestionMessageSimple> gestion(Creer<TGestionMessagesNotes>());
    // This plain pointer owns nothing: the local reference ends with SetUp, so the tests rely on
    // the registered pile to keep the recorder alive.
    messages_ = dynamic_cast<TGestionMessagesNotes*>(gestion.Get());
    Ref<IPileGestionMessageSimple> pile(Creer<TPileGestionMessageSimple>(gestion.Get()));
    TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID},
                                                        pile.Get());
    EnregistrerRessourceGardee(u"CocheVerte", Marque(true));
    EnregistrerRessourceGardee(u"CocheCroixRouge", Marque(false));
    cache_ = Creer<TGestionCacheImages>(false, false);
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {GuidDeTypeInterface<IGestionCacheImages>()}, cache_.Get());
    // The opener captures the fixture, so it must not outlive it; TearDown removes it.
    DefinirOuvreurUrl([this](const String& AUrl) {
        ouvertes_.push_back(AUrl);
        return true;
    });
}

void DialoguesSessions::TearDown() {
    // The gesture goes first, since it often captures by reference the locals of a test that has
    // already returned.
    app_->OnIdle = nullptr;
    DefinirOuvreurUrl(nullptr);
    TSingletonDictionnaireExtensions::SupprimerExtension(
        GuidDeTypeInterface<IGestionCacheImages>());
    cache_ = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    info_ = nullptr;
    FreeAndNil(app_);
}

void DialoguesSessions::QuandModale(const std::function<void(TCustomForm*)>& AGeste) {
    // The flag is shared because std::function may copy the lambda, and all the copies must agree
    // that the gesture has run.
    auto fait = std::make_shared<bool>(false);
    // This replaces the previous handler, so only one gesture can be waiting at a time.
    app_->OnIdle = [fait, AGeste](TObject*, bool&) {
        if (*fait) return;
        for (int32_t i = 0; i < Screen->CustomFormCount(); ++i) {
            TCustomForm* f = Screen->CustomForms(i);
            // Idle moments before the dialog is up match no form and leave the flag unset, so the
            // search starts again at the next one.
            if (!f->Visible() || !f->FormState().Contient(fsModal)) continue;
            *fait = true;
            // The flag is set before this call: a gesture that lets the loop go idle again would
            // otherwise be replayed on the same form.
            AGeste(f);
            return;
        }
    };
}

int32_t DialoguesSessions::Montrer(TCustomForm* AFiche, const std::function<void()>& AGeste) {
    return MontrerModale(*app_, *AFiche, AGeste);
}

} // namespace essais
