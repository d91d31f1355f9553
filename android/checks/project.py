#!/usr/bin/env python3
"""What Gradle, the store and a first launch need of the Android project, read from its files:
the CMake Gradle asks for runs every CMakeLists.txt of the tree; the SDK levels the store takes;
the manifest's orientation, permissions, back callback and icon; backup rules that never copy a
save scrambled with this phone's key to another phone.

    project.py REPO_ROOT
"""
import glob
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

A = "{http://schemas.android.com/apk/res/android}"
MIN_SDK_LEVEL = 36  # what the store takes for new apps and updates since 31 August 2026
PERMISSIONS = ["android.permission.INTERNET", "android.permission.POST_NOTIFICATIONS",
               "android.permission.RECEIVE_BOOT_COMPLETED"]
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def version(text):
    return tuple(int(p) for p in re.findall(r"\d+", text)[:3])


def gradle(root):
    text = open(os.path.join(root, "android/app/build.gradle")).read()
    cmake = re.search(r"externalNativeBuild\s*\{\s*cmake\s*\{[^}]*version\s+'([\d.]+)'", text)
    check(cmake, "build.gradle names no CMake version")
    if cmake:
        for path in glob.glob(os.path.join(root, "**/CMakeLists.txt"), recursive=True):
            if "/build" in os.path.relpath(path, root).join("//"):
                continue
            m = re.search(r"cmake_minimum_required\(VERSION\s+([\d.]+)", open(path).read())
            if m:
                check(version(cmake.group(1)) >= version(m.group(1)),
                      f"Gradle's CMake {cmake.group(1)} is older than the {m.group(1)} that "
                      f"{os.path.relpath(path, root)} requires")
    for key in ("compileSdk", "targetSdk"):
        m = re.search(rf"\b{key}\s+(\d+)", text)
        check(m and int(m.group(1)) >= MIN_SDK_LEVEL,
              f"{key} is {m.group(1) if m else 'unset'}; the store takes {MIN_SDK_LEVEL} or newer")
    release = re.search(r"release\s*\{(.*?)\n        \}", text, re.S)
    check(release and "-O2" in release.group(1),
          "the release build type does not build the native code at -O2")


def includes(rules, path):
    """Whether a backup with these (kind, domain, path) rules copies the app's file `path`."""
    def matches(rule_path):
        rule_path = rule_path.strip("/")
        return rule_path in (".", "") or path == rule_path or path.startswith(rule_path + "/")
    file_rules = [(kind, p) for kind, domain, p in rules if domain == "file"]
    has_includes = any(kind == "include" for kind, _, _ in rules)
    included = not has_includes or any(k == "include" and matches(p) for k, p in file_rules)
    return included and not any(k == "exclude" and matches(p) for k, p in file_rules)


def backup_sets(res, application):
    """(name, rules) of every backup the manifest lets the system make."""
    sets = []
    if application.get(A + "allowBackup", "true") == "false":
        return sets
    def rules_of(node):
        return [(r.tag, r.get("domain"), r.get("path", "")) for r in node
                if r.tag in ("include", "exclude")]
    full = application.get(A + "fullBackupContent")
    extraction = application.get(A + "dataExtractionRules")
    check(full and extraction,
          "backup is allowed without rules for both Android 11 and older (fullBackupContent) "
          "and 12 on (dataExtractionRules): every file is copied")
    if full and full.startswith("@xml/"):
        sets.append(("fullBackupContent", rules_of(ET.parse(f"{res}/xml/{full[5:]}.xml").getroot())))
    elif not full:
        sets.append(("default backup (Android 11 and older)", []))
    if extraction and extraction.startswith("@xml/"):
        root = ET.parse(f"{res}/xml/{extraction[5:]}.xml").getroot()
        for kind in ("cloud-backup", "device-transfer"):
            node = root.find(kind)
            sets.append((f"dataExtractionRules {kind}", rules_of(node) if node is not None else []))
    elif not extraction:
        sets.append(("default backup (Android 12 on)", []))
    return sets


def scrambled_saves(root):
    """The data files the game scrambles with the device's key (its save files)."""
    names = set()
    for path in glob.glob(os.path.join(root, "assets/content/*.json")):
        text = open(path).read()
        names.update(re.findall(r'"(?:saveFileName|fileName)"\s*:\s*"([^"]+)"', text))
    return sorted(names)


def manifest(root):
    main = os.path.join(root, "android/app/src/main")
    res = os.path.join(main, "res")
    tree = ET.parse(os.path.join(main, "AndroidManifest.xml")).getroot()
    granted = [p.get(A + "name") for p in tree.findall("uses-permission")]
    for p in PERMISSIONS:
        check(p in granted, f"the manifest does not ask for {p}")
    application = tree.find("application")
    check(application.get(A + "enableOnBackInvokedCallback") == "true",
          "the application does not opt in to OnBackInvokedCallback "
          "(enableOnBackInvokedCallback)")
    icon = application.get(A + "icon", "")
    check(icon.startswith("@mipmap/") and
          glob.glob(f"{res}/mipmap-*/{icon[len('@mipmap/'):]}.png"),
          f"the application's icon '{icon}' is no mipmap in res/")
    activities = tree.findall("application/activity")
    game = [a for a in activities if a.get(A + "name") == ".SkidwayActivity"]
    check(game, "no .SkidwayActivity in the manifest")
    for a in game:
        check(a.get(A + "screenOrientation") == "portrait", "the activity is not portrait")
        check(a.get(A + "alwaysRetainTaskState") == "true",
              "the activity does not keep its task state (alwaysRetainTaskState)")
    java = open(os.path.join(main, "java/com/thornquill/skidway/SkidwayActivity.java")).read()
    check("registerOnBackInvokedCallback" in java,
          "SkidwayActivity registers no OnBackInvokedCallback: a target-36 app gets no back key")
    saves = scrambled_saves(root)
    check(saves, "no save file names found in assets/content")
    for name, rules in backup_sets(res, application):
        for save in saves:
            check(not includes(rules, save),
                  f"{name} copies '{save}', scrambled with this phone's key: unreadable on "
                  "another phone")


def main():
    root = sys.argv[1]
    gradle(root)
    manifest(root)
    for f in failures:
        print(f)
    print(f"project: {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
