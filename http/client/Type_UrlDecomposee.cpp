/*
 * Cuts a URL into fields and writes it back, through platform functions that work on UTF-8 and
 * know http and https. Protocole carries the scheme's name beside that work: it is set before the
 * cut and put back after the composition. The Try methods report failure by their result, and the
 * constructor, UrlComplete and SetUrlComplete turn it into an exception.
 */
#include "http/client/Type_UrlDecomposee.h"

#include "http/client/ExceptionWinhttp.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/UrlsHttp.h"

namespace {

bool EstLettre(Char c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool CommencePar(const String& ATexte, std::u16string_view APrefixe) {
    return ATexte.size() >= APrefixe.size() &&
           plateforme::EgalSansCasseAscii(std::u16string_view(ATexte).substr(0, APrefixe.size()),
                                          APrefixe);
}

} // namespace

TypeUrlDecomposee::TypeUrlDecomposee(const String& AUrlComplete) {
    SetUrlComplete(AUrlComplete);
}

bool TypeUrlDecomposee::TrySetUrlComplete(const String& AUrl) {
    String texte = AUrl;
    if (CommencePar(AUrl, u"http:")) {
        Protocole = u"http";
    } else if (CommencePar(AUrl, u"https:")) {
        Protocole = u"https";
    } else {
        size_t n = 0;
        while (n < AUrl.size() && EstLettre(AUrl[n]))
            ++n;
        if (n > 0 && n < AUrl.size() && AUrl[n] == u':') {
            // Another scheme is split as http and keeps its own name.
            Protocole = AUrl.substr(0, n);
            texte = u"http" + AUrl.substr(n);
        } else {
            Protocole.clear();
        }
    }
    plateforme::TypeUrlDecoupee p;
    // The fields below are filled after this test so that a failed cut cannot leave a mix of two
    // URLs.
    if (!plateforme::DecouperUrlHttp(plateforme::EnUtf8(texte), p)) return false;
    Https = p.Https;
    NomServeur = plateforme::DeUtf8(p.NomServeur);
    PortTcp = p.Port;
    Identifiant = plateforme::DeUtf8(p.Utilisateur);
    MotDePasse = plateforme::DeUtf8(p.MotDePasse);
    ParamUrl = plateforme::DeUtf8(p.Chemin);
    ExtraInfo = plateforme::DeUtf8(p.Extra);
    return true;
}

bool TypeUrlDecomposee::TryGetUrlComplete(String& AUrl) const {
    AUrl.clear();
    plateforme::TypeUrlDecoupee p;
    p.Https = Https;
    p.NomServeur = plateforme::EnUtf8(NomServeur);
    p.Port = PortTcp;
    p.Utilisateur = plateforme::EnUtf8(Identifiant);
    p.MotDePasse = plateforme::EnUtf8(MotDePasse);
    p.Chemin = plateforme::EnUtf8(ParamUrl);
    p.Extra = plateforme::EnUtf8(ExtraInfo);
    std::string url;
    if (!plateforme::ComposerUrlHttp(p, url)) return false;
    AUrl = plateforme::DeUtf8(url);
    if (!Protocole.empty()) {
        // Protocole replaces whatever scheme Https produced, so code that changes Https must
        // change Protocole too, or clear it.
        const size_t dp = AUrl.find(u':');
        if (dp != String::npos) AUrl = Protocole + AUrl.substr(dp);
    }
    return true;
}

String TypeUrlDecomposee::UrlComplete() const {
    String url;
    if (!TryGetUrlComplete(url))
        throw EExceptionWinhttp(plateforme::GetLastError(), u"WinHttpCreateUrl");
    return url;
}

void TypeUrlDecomposee::SetUrlComplete(const String& AUrl) {
    // The exception reports the last error, so a system call added between the failed cut and this
    // point could replace the code.
    if (!TrySetUrlComplete(AUrl))
        throw EExceptionWinhttp(plateforme::GetLastError(), u"WinHttpCrackUrl");
}

String TypeUrlDecomposee::AuthentificationBasique() const {
    if (Identifiant.empty()) return {};
    // The system's ANSI code page, as the servers of this program have always read it; the
    // parts are as the URL wrote them, escapes included, so most are plain ASCII.
    const std::vector<uint8_t> octets =
        TEncoding::ANSI()->GetBytes(Identifiant + u":" + MotDePasse);
    return u"Authorization: Basic " +
           plateforme::EncoderBase64(octets.data(), octets.size(), false);
}
