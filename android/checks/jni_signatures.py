#!/usr/bin/env python3
"""Every Java method the native Android backend looks up by name and JNI descriptor exists with
that descriptor (and static or not, as the lookup expects), and every JNI function the backend
exports matches a native method; both sides read from `javap -s -p` of the compiled classes.

    jni_signatures.py CLASSES_DIR NATIVE_SOURCE...
"""
import re
import subprocess
import sys

ACTIVITY = "com/thornquill/skidway/SkidwayActivity"
JNI_TYPES = {"void": "V", "jboolean": "Z", "jint": "I", "jlong": "J", "jfloat": "F",
             "jdouble": "D", "jstring": "Ljava/lang/String;"}


def javap(classes, name, cache={}):
    """(superclass, {(method, descriptor): is_static}) of a class, or None when it is absent."""
    if name not in cache:
        run = subprocess.run(["javap", "-s", "-p", "-cp", classes, name.replace("/", ".")],
                             capture_output=True, text=True)
        if run.returncode != 0:
            cache[name] = None
        else:
            header = re.search(r"class \S+(?: extends (\S+))?", run.stdout)
            parent = header.group(1).replace(".", "/") if header and header.group(1) else None
            methods, last = {}, None
            for line in run.stdout.splitlines():
                found = re.search(r"\s([\w$]+)\(.*\)(?: throws [\w., $]+)?;$", line)
                if found:
                    last = (found.group(1), " static " in f" {line.strip()} ")
                elif line.strip().startswith("descriptor:") and last:
                    methods[(last[0], line.split(":", 1)[1].strip())] = last[1]
                    last = None
            cache[name] = (parent, methods)
    return cache[name]


def find(classes, cls, method, descriptor):
    """Whether the method is static, searching the class and its superclasses; None if absent."""
    while cls:
        info = javap(classes, cls)
        if info is None:
            return None
        parent, methods = info
        if (method, descriptor) in methods:
            return methods[(method, descriptor)]
        cls = parent
    return None


def lookups(text):
    """(class, method, descriptor, static) of each method the native code asks for by name."""
    # activity.Method("name", "desc") and the notification helper's Call("name", "desc", ...):
    # instance methods of the running activity.
    for m in re.finditer(r'\b(?:Method|Call)\(\s*"(\w+)",\s*"([^"]+)"', text):
        yield ACTIVITY, m.group(1), m.group(2), False
    # FindClass("a/b/C") followed by GetStaticMethodID(..., "name", "desc").
    for m in re.finditer(r'FindClass\("([^"]+)"\).*?GetStaticMethodID\([^"]*"(\w+)",\s*"([^"]+)"',
                         text, re.S):
        yield m.group(1), m.group(2), m.group(3), True


def exports(text):
    """(class, method, descriptor, static) of each JNI function the native code exports."""
    pattern = r"Java_((?:[a-z0-9]+_)+[A-Z]\w*?)_(\w+)\(\s*JNIEnv\*[^,]*,\s*(jclass|jobject)[^,)]*([^)]*)\)"
    for m in re.finditer(r"JNIEXPORT\s+(\w+)\s+JNICALL\s+" + pattern, text):
        result, cls, method, receiver, rest = m.groups()
        params = [p.split()[0] for p in rest.split(",") if p.strip()]
        try:
            descriptor = "(" + "".join(JNI_TYPES[p] for p in params) + ")" + JNI_TYPES[result]
        except KeyError as unknown:
            yield cls.replace("_", "/"), method, f"<no descriptor for {unknown}>", receiver == "jclass"
            continue
        yield cls.replace("_", "/"), method, descriptor, receiver == "jclass"


def main():
    classes, sources = sys.argv[1], sys.argv[2:]
    failures, checked = [], 0
    for source in sources:
        text = open(source).read()
        for kind, entries in (("calls", lookups(text)), ("exports", exports(text))):
            for cls, method, descriptor, static in entries:
                checked += 1
                found = find(classes, cls, method, descriptor)
                where = f"{source}: {kind} {cls.replace('/', '.')}.{method} {descriptor}"
                if found is None:
                    failures.append(f"{where}: no such method in the Java classes")
                elif found != static:
                    failures.append(f"{where}: the Java method is {'' if found else 'not '}static")
    for f in failures:
        print(f)
    print(f"JNI: {checked} names and descriptors checked, {len(failures)} wrong")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
