/*
 * Reads and writes the desktop clipboard through Qt and hands out numbers for named formats. The
 * TClipboard methods shown here keep no data of their own: each asks PressePapiersQt for the
 * clipboard again. Without a GUI application, reads give an empty string or false and writes do
 * nothing.
 */
#include "platform/vcl/PressePapiers.h"

#include "platform/vcl/ChainesQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>

KT_DEFINIR_CLASSE(TClipboard, TPersistent)

namespace {

// Registered formats take the numbers the system gives them, from 0xC000 up.
constexpr uint32_t kPremierFormatEnregistre = 0xC000;

// The cast gives null both when no application exists and when it is a plain QCoreApplication.
QClipboard* PressePapiersQt() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

uint32_t RegisterClipboardFormat(const String& ANom) {
    if (ANom.empty()) return 0;
    // Process-wide on purpose: the registered names keep their numbers, as the system's do.
    static std::map<String, uint32_t> formats;
    // The folded name is the key, so "HTML Format" and "html format" share one number.
    const String cle = plateforme::MajusculesAscii(ANom);
    auto place = formats.find(cle);
    if (place != formats.end()) return place->second;
    // The size is taken before the insertion: the first name gets 0xC000, the second 0xC001.
    // Entries are never erased, so a number is not given twice.
    const uint32_t numero = kPremierFormatEnregistre + static_cast<uint32_t>(formats.size());
    formats.emplace(cle, numero);
    return numero;
}

uint32_t CF_HTML() {
    // The number depends on how many names were registered earlier, so it is asked for at run time
    // and then kept.
    static const uint32_t numero = RegisterClipboardFormat(u"HTML Format");
    return numero;
}

String TClipboard::AsText() const {
    QClipboard* c = PressePapiersQt();
    return c ? plateforme::DeQString(c->text()) : String();
}

void TClipboard::SetAsText(const String& AValue) {
    if (QClipboard* c = PressePapiersQt()) c->setText(plateforme::VersQString(AValue));
}

void TClipboard::SetAsHtml(const String& AHtml, const String& ATexte) {
    QClipboard* c = PressePapiersQt();
    if (!c) return;
    // Both forms go in one object because each write replaces the whole content: a separate
    // setText would discard the HTML.
    auto* donnees = new QMimeData;
    donnees->setHtml(plateforme::VersQString(AHtml));
    donnees->setText(plateforme::VersQString(ATexte));
    // The clipboard takes the data over.
    c->setMimeData(donnees);
}

String TClipboard::AsHtml() const {
    QClipboard* c = PressePapiersQt();
    const QMimeData* donnees = c ? c->mimeData() : nullptr;
    return donnees && donnees->hasHtml() ? plateforme::DeQString(donnees->html()) : String();
}

bool TClipboard::HasFormat(uint32_t AFormat) const {
    QClipboard* c = PressePapiersQt();
    const QMimeData* donnees = c ? c->mimeData() : nullptr;
    if (!donnees) return false;
    if (AFormat == CF_TEXT || AFormat == CF_UNICODETEXT) return donnees->hasText();
    if (AFormat == CF_HTML()) return donnees->hasHtml();
    // Other registered formats have a number but are always reported as absent.
    return false;
}

void TClipboard::Clear() {
    if (QClipboard* c = PressePapiersQt()) c->clear();
}

TClipboard* Clipboard() {
    // Lives as long as the process, as the class library's does.
    static TClipboard* const presse = Creer<TClipboard>();
    return presse;
}
