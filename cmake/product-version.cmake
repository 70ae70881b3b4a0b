# Every form of the product's version, derived from the project version and
# the pre-release tag set beside it in the top CMakeLists.txt. Nothing else
# spells a version: the window's banner, the Windows version block,
# pelmor-cli --version and the packages' versions and file names all come
# from here (the headers through configure_file, the packaging scripts and
# the tests that check the version through build/<preset>/product.env).

# Zero-pads the number ${value} to ${width} digits into ${out}.
function(pelmor_zero_pad out value width)
  string(LENGTH "${value}" length)
  set(padded "${value}")
  while(length LESS width)
    string(PREPEND padded "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${padded}" PARENT_SCOPE)
endfunction()

pelmor_zero_pad(_minor "${PROJECT_VERSION_MINOR}" 2)
pelmor_zero_pad(_patch "${PROJECT_VERSION_PATCH}" 2)
pelmor_zero_pad(_pre "${PELMOR_PRERELEASE_NUMBER}" 4)

# "5.00": the version block's FileVersion and ProductVersion texts.
set(PELMOR_VERSION_SHORT "${PROJECT_VERSION_MAJOR}.${_minor}")
# "5.00.00 alpha 0037": what the banner and --version show.
set(PELMOR_VERSION_TEXT "${PELMOR_VERSION_SHORT}.${_patch}")
if(PELMOR_PRERELEASE_NAME)
  string(APPEND PELMOR_VERSION_TEXT " ${PELMOR_PRERELEASE_NAME} ${_pre}")
endif()

# "Pelmor 5.00.00 alpha 0037": the window's banner and what --version prints.
set(PELMOR_BANNER "Pelmor ${PELMOR_VERSION_TEXT}")

# Debian: "5.00.00~alpha0037", the banner's digits kept as they are; "~" makes
# the pre-release sort before 5.00.00 itself, and dpkg compares each digit
# run as a number, so the padding changes no order.
set(PELMOR_VERSION_DEBIAN "${PROJECT_VERSION_MAJOR}.${_minor}.${_patch}")
# Windows file names: the same with "-" (a "~" in a file name reads oddly there).
set(PELMOR_VERSION_FILE "${PELMOR_VERSION_DEBIAN}")
if(PELMOR_PRERELEASE_NAME)
  string(APPEND PELMOR_VERSION_DEBIAN "~${PELMOR_PRERELEASE_NAME}${_pre}")
  string(APPEND PELMOR_VERSION_FILE "-${PELMOR_PRERELEASE_NAME}${_pre}")
endif()

# Windows Installer: three numbers, the third below 65536, compared in order
# to decide an upgrade. The third is patch * 1000 + the pre-release number,
# with 999 for the release itself, so each pre-release installs over the one
# before and the release over all of them: 5.0.37 for alpha 0037, 5.0.999
# for 5.00.00.
if(PELMOR_PRERELEASE_NAME)
  math(EXPR _msi_build "${PROJECT_VERSION_PATCH} * 1000 + ${PELMOR_PRERELEASE_NUMBER}")
else()
  math(EXPR _msi_build "${PROJECT_VERSION_PATCH} * 1000 + 999")
endif()
set(PELMOR_VERSION_MSI "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${_msi_build}")

# "Pelmor 5 alpha test version": the version block's FileDescription.
set(PELMOR_FILE_DESCRIPTION "Pelmor ${PROJECT_VERSION_MAJOR}")
if(PELMOR_PRERELEASE_NAME)
  string(APPEND PELMOR_FILE_DESCRIPTION " ${PELMOR_PRERELEASE_NAME} test version")
endif()

set(PELMOR_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/product_info.h.in ${PELMOR_GENERATED_DIR}/product_info.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/ui/win32/version_resource.h.in ${PELMOR_GENERATED_DIR}/version_resource.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/product.env.in ${PROJECT_BINARY_DIR}/product.env @ONLY)
