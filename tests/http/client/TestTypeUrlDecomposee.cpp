#include "http/client/ExceptionWinhttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "platform/system/ErreursHttp.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

using plateforme::ERROR_WINHTTP_INVALID_URL;
using plateforme::ERROR_WINHTTP_UNRECOGNIZED_SCHEME;

struct TCasUrl {
    const char16_t* Url;
    bool Https;
    const char16_t* Protocole;
    const char16_t* Serveur;
    uint16_t Port;
    const char16_t* Identifiant;
    const char16_t* MotDePasse;
    const char16_t* Chemin;
    const char16_t* Extra;
    const char16_t* Recomposee;
};

TEST(TypeUrlDecomposee, DecoupeLesPartiesEtRecomposeLaMemeUrl) {
    const TCasUrl cas[] = {
        {u"HTTPS://Serveur.exemple/a/b.dll", true, u"https", u"Serveur.exemple", 443, u"", u"",
         u"/a/b.dll", u"", u"https://Serveur.exemple/a/b.dll"},
        {u"Http://h", false, u"http", u"h", 80, u"", u"", u"/", u"", u"http://h/"},
        {u"http://jean:s%40cret@h:8080/m?x=1#f", false, u"http", u"h", 8080, u"jean", u"s%40cret",
         u"/m", u"?x=1#f", u"http://jean:s%40cret@h:8080/m?x=1#f"},
        {u"http://Aladdin@h?q", false, u"http", u"h", 80, u"Aladdin", u"", u"/", u"?q",
         u"http://Aladdin@h/?q"},
        // As written: escapes are not decoded, "." and ".." stay, blanks of the path too.
        {u"http://h/a%20b/./../c d?q=%2F&r=a b#f%23", false, u"http", u"h", 80, u"", u"",
         u"/a%20b/./../c d", u"?q=%2F&r=a b#f%23", u"http://h/a%20b/./../c d?q=%2F&r=a b#f%23"},
        // An empty query and an empty fragment are parts too.
        {u"http://h/a?#", false, u"http", u"h", 80, u"", u"", u"/a", u"?#", u"http://h/a?#"},
        // The scheme's port is left out of the recomposed URL, another one is written.
        {u"https://h:443/", true, u"https", u"h", 443, u"", u"", u"/", u"", u"https://h/"},
        {u"https://h:80/", true, u"https", u"h", 80, u"", u"", u"/", u"", u"https://h:80/"},
        {u"http://[::1]:81/p", false, u"http", u"::1", 81, u"", u"", u"/p", u"",
         u"http://[::1]:81/p"},
        // Another scheme is split as http and keeps its name, as written.
        {u"idp://fournisseur/login?service=x", false, u"idp", u"fournisseur", 80, u"", u"",
         u"/login", u"?service=x", u"idp://fournisseur/login?service=x"},
        {u"Idp://f:443/x", false, u"Idp", u"f", 443, u"", u"", u"/x", u"", u"Idp://f:443/x"},
    };
    for (const TCasUrl& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Url));
        const TypeUrlDecomposee u(c.Url);
        EXPECT_EQ(u.Https, c.Https);
        EXPECT_EQ(u.Protocole, c.Protocole);
        EXPECT_EQ(u.NomServeur, c.Serveur);
        EXPECT_EQ(u.PortTcp, c.Port);
        EXPECT_EQ(u.Identifiant, c.Identifiant);
        EXPECT_EQ(u.MotDePasse, c.MotDePasse);
        EXPECT_EQ(u.ParamUrl, c.Chemin);
        EXPECT_EQ(u.ExtraInfo, c.Extra);
        EXPECT_EQ(u.UrlComplete(), c.Recomposee);
        // Through the property's writer, from a record that held another URL.
        TypeUrlDecomposee v(u"https://autre:1/z?y#w");
        v.SetUrlComplete(c.Recomposee);
        EXPECT_EQ(v.Protocole, u.Protocole);
        EXPECT_EQ(v.NomServeur, u.NomServeur);
        EXPECT_EQ(v.PortTcp, u.PortTcp);
        EXPECT_EQ(v.Identifiant, u.Identifiant);
        EXPECT_EQ(v.ParamUrl, u.ParamUrl);
        EXPECT_EQ(v.ExtraInfo, u.ExtraInfo);
    }
}

// The code and message of the exception that the call raises.
template <class F>
uint32_t CodeDe(F AAppel, String& AMessage) {
    try {
        AAppel();
    } catch (const EExceptionWinhttp& e) {
        AMessage = e.Message;
        return e.Code;
    }
    ADD_FAILURE() << "no exception";
    return 0;
}

TEST(TypeUrlDecomposee, UneUrlQuiNeSeDecoupePasLeveLeCodeDeLErreur) {
    const struct {
        const char16_t* Url;
        uint32_t Code;
    } cas[] = {
        {u"", ERROR_WINHTTP_INVALID_URL},
        {u"pas une url", ERROR_WINHTTP_INVALID_URL},
        {u"http://", ERROR_WINHTTP_INVALID_URL},
        {u"http:///chemin", ERROR_WINHTTP_INVALID_URL},
        {u"http:/h/chemin", ERROR_WINHTTP_INVALID_URL},
        {u"http:h", ERROR_WINHTTP_INVALID_URL},
        {u"http://h:99999/", ERROR_WINHTTP_INVALID_URL},
        {u"http://h:0/", ERROR_WINHTTP_INVALID_URL},
        {u"http://h:8o/", ERROR_WINHTTP_INVALID_URL},
        {u"http://h te/", ERROR_WINHTTP_INVALID_URL},
        {u"http://h/\n", ERROR_WINHTTP_INVALID_URL},
        {u"idp:/h", ERROR_WINHTTP_INVALID_URL},
        {u"svn+ssh://h/", ERROR_WINHTTP_UNRECOGNIZED_SCHEME},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Url));
        String message;
        EXPECT_EQ(CodeDe([&] { TypeUrlDecomposee u(c.Url); }, message), c.Code);
        EXPECT_NE(message.find(u"Échec de la requête http (WinHttpCrackUrl - 0x"), String::npos);
        TypeUrlDecomposee u;
        EXPECT_EQ(CodeDe([&] { u.SetUrlComplete(c.Url); }, message), c.Code);
    }
    String message;
    CodeDe([] { TypeUrlDecomposee u(u"http://h:99999/"); }, message);
    EXPECT_EQ(message, u"Échec de la requête http (WinHttpCrackUrl - 0x00002EE5)\r\n"
                       u"L'URL n'est pas valide.");
}

TEST(TypeUrlDecomposee, UnEchecLaisseLesChampsSaufLeProtocole) {
    TypeUrlDecomposee u(u"https://jean:pw@h:8443/a?b");
    const TypeUrlDecomposee avant = u;
    for (const auto& [url, protocole] :
         {std::pair{u"idp://", u"idp"}, {u"HTTP:///x", u"http"}, {u"pas une url", u""}}) {
        SCOPED_TRACE(plateforme::EnUtf8(url));
        EXPECT_FALSE(u.TrySetUrlComplete(url));
        EXPECT_EQ(u.Protocole, protocole);
        EXPECT_EQ(u.Https, avant.Https);
        EXPECT_EQ(u.NomServeur, avant.NomServeur);
        EXPECT_EQ(u.PortTcp, avant.PortTcp);
        EXPECT_EQ(u.Identifiant, avant.Identifiant);
        EXPECT_EQ(u.MotDePasse, avant.MotDePasse);
        EXPECT_EQ(u.ParamUrl, avant.ParamUrl);
        EXPECT_EQ(u.ExtraInfo, avant.ExtraInfo);
    }
}

TEST(TypeUrlDecomposee, UneRecompositionImpossibleRepondFauxOuLeve) {
    TypeUrlDecomposee u(u"http://h/a");
    for (const char16_t* serveur : {u"", u"h te", u"h/x"}) {
        SCOPED_TRACE(plateforme::EnUtf8(serveur));
        u.NomServeur = serveur;
        String url = u"reste";
        EXPECT_FALSE(u.TryGetUrlComplete(url));
        EXPECT_EQ(url, u"");
        String message;
        EXPECT_EQ(CodeDe([&] { (void)u.UrlComplete(); }, message), ERROR_WINHTTP_INVALID_URL);
        EXPECT_EQ(message, u"Échec de la requête http (WinHttpCreateUrl - 0x00002EE5)\r\n"
                           u"L'URL n'est pas valide.");
    }
}

TEST(TypeUrlDecomposee, AuthentificationBasiqueSeulementAvecUnIdentifiant) {
    EXPECT_EQ(TypeUrlDecomposee(u"http://h/").AuthentificationBasique(), u"");
    EXPECT_EQ(TypeUrlDecomposee(u"http://:motdepasse@h/").AuthentificationBasique(), u"");
    const struct {
        const char16_t* Url;
        const char16_t* Entete;
    } cas[] = {
        // Escapes stay as the URL wrote them.
        {u"http://Aladdin:open%20sesame@h/", u"Authorization: Basic QWxhZGRpbjpvcGVuJTIwc2VzYW1l"},
        {u"http://Aladdin@h/", u"Authorization: Basic QWxhZGRpbjo="},
        // Windows-1252 bytes: é is E9, ö is F6.
        {u"http://José:mötdepasse@h/", u"Authorization: Basic Sm9z6Tpt9nRkZXBhc3Nl"},
        // One line, however long.
        {u"http://uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu:"
         u"pppppppppppppppppppppppppppppp@h/",
         u"Authorization: Basic "
         u"dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1OnBwcHBw"
         u"cHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcA=="},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Url));
        EXPECT_EQ(TypeUrlDecomposee(c.Url).AuthentificationBasique(), c.Entete);
    }
}

} // namespace
