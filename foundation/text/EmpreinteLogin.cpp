#include "foundation/text/EmpreinteLogin.h"

#include "foundation/system/Hachage.h"
#include "foundation/text/Chaine.h"
#include "foundation/text/Hexa.h"

namespace {

String Normaliser(const String& ATexte) {
    return Chaine::NormaliserPourComparaison(ATexte,
                                             TCompareOptions{coIgnoreCase, coIgnoreNonSpace}, true);
}

// Drops the clear texts whatever happens, so that none outlives the computation.
struct TClairs {
    String Textes[4];
    ~TClairs() {
        for (String& t : Textes)
            OffuscationMemoire::Effacer(t);
    }
};

} // namespace

namespace EmpreinteLogin {

TBytes EmpreinteTexteLogin(const String& ATexte) {
    TClairs clairs;
    clairs.Textes[0] = Normaliser(ATexte);
    clairs.Textes[1] = u"$" + clairs.Textes[0] + u"$";
    return Hachage::Sha256Chaine(clairs.Textes[1]);
}

TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin) {
    TClairs clairs;
    clairs.Textes[0] = ALogin.EnClair();
    TBytes empreinte = EmpreinteTexteLogin(clairs.Textes[0]);
    TBytes r = OffuscationMemoire::Offusquer(empreinte);
    OffuscationMemoire::Effacer(empreinte);
    return r;
}

TypeMotDePasseOffusque EmpreinteMotDePasse(const TypeMotDePasseOffusque& AMotDePasse,
                                           const TypeMotDePasseOffusque& ASel,
                                           Boolean ANormaliser) {
    TClairs clairs;
    clairs.Textes[0] = AMotDePasse.EnClair();
    if (ANormaliser) clairs.Textes[3] = Normaliser(clairs.Textes[0]);
    clairs.Textes[1] = ASel.EnClair();
    clairs.Textes[1] += ANormaliser ? clairs.Textes[3] : clairs.Textes[0];
    TBytes empreinte = Hachage::Sha256Chaine(clairs.Textes[1]);
    clairs.Textes[2] = Hexa::OctetsEnHexa(empreinte, true);
    OffuscationMemoire::Effacer(empreinte);
    return TypeMotDePasseOffusque::Create(clairs.Textes[2]);
}

} // namespace EmpreinteLogin
