"""Reads a build tree's product.env (written from cmake/product.env.in): the
product's version in every form, so that tests expect the version the build
was made with instead of spelling one out.

    read("build/release/product.env")["PELMOR_VERSION_TEXT"]
"""


def read(path):
    """{name: value} of the file's NAME='value' lines."""
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, equals, value = line.rstrip("\n").partition("=")
            if equals and not name.startswith("#"):
                values[name] = value.strip("'")
    return values
