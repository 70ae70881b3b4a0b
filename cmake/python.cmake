# Python, found one way for every build step and test: Debian's
# /usr/bin/python3, the interpreter whose modules (pyte, pefile, selenium,
# pyatspi) tools/install-deps installs. Another python3 earlier in PATH
# would lack them.
set(PELMOR_PYTHON /usr/bin/python3)
if(NOT EXISTS ${PELMOR_PYTHON})
  message(FATAL_ERROR "${PELMOR_PYTHON} is missing: run tools/install-deps")
endif()
