#!/usr/bin/env python3
"""The layering check run on small trees written in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(
    os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
    "scripts",
    "verifier-couches.py",
)

LISTE = """\
# lowest first
platform/rtl:
platform/system: platform/rtl   # a comment after a line
foundation: platform/*
windows: foundation platform/*
"""

# A tree that follows LISTE: the edges it allows, system headers, missing files, relative
# includes inside a floor, and folders that are not product code.
PROPRE = {
    "platform/rtl/Chaines.h": '#pragma once\n#include <string>\n#include "platform/rtl/Flux.h"\n',
    "platform/rtl/Flux.h": "#pragma once\n",
    "platform/rtl/Chaines.cpp": '#include "platform/rtl/Chaines.h"\n#include "windows/Absent.h"\n',
    "platform/system/Tubes.h": '#pragma once\n#include "platform/rtl/Chaines.h"\n',
    "platform/system/Tubes.cpp": '#include "Tubes.h"\n#include <windows/Fenetre.h>\n',
    "foundation/objets/Objet.h": '#pragma once\n#include "platform/system/Tubes.h"\n',
    "foundation/objets/Objet.cpp": '  #  include "foundation/objets/Objet.h"\n'
    '// #include "windows/Fenetre.h"\n',
    "windows/Fenetre.h": '#pragma once\n#include "foundation/objets/Objet.h"\n',
    "windows/Fenetre.cpp": '#include "windows/Fenetre.h"\n#include "platform/rtl/Flux.h"\n',
    "tests/foundation/Essai.cpp": '#include "windows/Fenetre.h"\n#include "tests/Outil.h"\n',
    "tests/Outil.h": '#include "windows/Fenetre.h"\n',
    "bench/Mesure.cpp": '#include "windows/Fenetre.h"\n',
    "build/release/CMakeCache.txt": "",
    "autre/CMakeCache.txt": "",
    "autre/genere/Genere.cpp": '#include "windows/Fenetre.h"\n',
    "README.md": '#include "windows/Fenetre.h"\n',
}


def ecrire(racine, fichiers):
    for chemin, texte in fichiers.items():
        complet = os.path.join(racine, chemin)
        os.makedirs(os.path.dirname(complet), exist_ok=True)
        with open(complet, "w", encoding="utf-8") as f:
            f.write(texte)


def lancer(fichiers, liste=LISTE):
    with tempfile.TemporaryDirectory() as racine:
        ecrire(racine, dict(fichiers, **{"couches.txt": liste}))
        r = subprocess.run(
            [sys.executable, SCRIPT, "--racine", racine],
            capture_output=True,
            text=True,
            check=False,
        )
    return r.returncode, r.stdout + r.stderr


class VerifierCouches(unittest.TestCase):
    def test_arbre_propre_passe(self):
        code, sortie = lancer(PROPRE)
        self.assertEqual(code, 0, sortie)
        # The product files only: tests, bench, build trees and other files are not counted.
        self.assertIn("Couches : 9 fichiers", sortie)

    def test_inclusion_fautive_nommee(self):
        # (files added to the clean tree, the lines expected: file:line and the edge)
        cas = [
            (
                "a lower floor including a higher one",
                {"foundation/objets/Objet.cpp": '#include "foundation/objets/Objet.h"\n\n'
                 '#include "windows/Fenetre.h"\n'},
                ["foundation/objets/Objet.cpp:3 : foundation -> windows"],
            ),
            (
                "between two platform modules",
                {"platform/rtl/Flux.h": '#pragma once\n#include "platform/system/Tubes.h"\n'},
                ["platform/rtl/Flux.h:2 : platform/rtl -> platform/system"],
            ),
            (
                "a relative path, resolved as the compiler does",
                {"foundation/objets/Objet.h": '#pragma once\n#include "../../windows/Fenetre.h"\n'},
                ["foundation/objets/Objet.h:2 : foundation -> windows"],
            ),
            (
                "a product file reaching test code",
                {"windows/Fenetre.cpp": '#include "tests/Outil.h"\n'},
                ["windows/Fenetre.cpp:1 : windows -> tests"],
            ),
            (
                "an unknown folder, and a known floor including it",
                {
                    "sessions/Session.h": '#pragma once\n#include "windows/Fenetre.h"\n',
                    "windows/Fenetre.cpp": '#include "windows/Fenetre.h"\n'
                    '#include "sessions/Session.h"\n',
                },
                [
                    "sessions/Session.h : couche « sessions » absente de couches.txt",
                    "windows/Fenetre.cpp:2 : windows -> sessions",
                ],
            ),
            (
                "a file at the root of a folder split into modules",
                {"platform/Divers.h": "#pragma once\n"},
                ["platform/Divers.h : couche « platform » absente de couches.txt"],
            ),
        ]
        for nom, ajouts, attendues in cas:
            with self.subTest(nom):
                code, sortie = lancer(dict(PROPRE, **ajouts))
                self.assertEqual(code, 1, sortie)
                fautes = [l for l in sortie.splitlines() if not l.startswith("Couches : ")]
                self.assertEqual(len(fautes), len(attendues), sortie)
                for attendue in attendues:
                    self.assertEqual(
                        sum(l.startswith(attendue) for l in fautes), 1, f"{attendue}\n{sortie}"
                    )
                self.assertIn(f"Couches : {len(attendues)} faute(s)", sortie)

    def test_liste_invalide_refusee(self):
        cas = [
            (
                "a floor naming one declared below it",
                "platform/rtl: foundation\nfoundation: platform/*\n",
                "couches.txt:1 : « foundation » ne désigne aucune couche déclarée",
            ),
            (
                "a pattern matching nothing",
                "platform/rtl:\nfoundation: platform/rtl outils/*\n",
                "couches.txt:2 : « outils/* »",
            ),
            ("a line without a colon", "platform/rtl\n", "couches.txt:1 :"),
            (
                "a floor declared twice",
                "platform/rtl:\nplatform/rtl:\n",
                "couches.txt:2 : couche « platform/rtl » déjà déclarée",
            ),
        ]
        for nom, liste, attendu in cas:
            with self.subTest(nom):
                code, sortie = lancer(PROPRE, liste)
                self.assertEqual(code, 2, sortie)
                self.assertIn(attendu, sortie)


if __name__ == "__main__":
    unittest.main()
