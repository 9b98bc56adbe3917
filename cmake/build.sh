# Shell functions shared by ./play, ./check and .ci/run. Source this file from the project's root.

# Installs the packages of packages.txt that this machine lacks.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the equivalents of packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=()
    for package in $(sed 's/#.*//' packages.txt); do
        [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    if ((EUID != 0)); then
        echo "That needs administrator rights, so sudo may ask for your password."
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build FOLDER TARGET [CMAKE OPTION...]: configures FOLDER on first use, then builds TARGET in it.
build() {
    local folder=$1 target=$2
    shift 2
    [[ -f $folder/build.ninja ]] || cmake -S . -B "$folder" -G Ninja "$@"
    cmake --build "$folder" --target "$target" --parallel "$(nproc)"
}

# run_tests FOLDER [CTEST OPTION...]
run_tests() {
    ctest --test-dir "$1" --parallel "$(nproc)" --output-on-failure --no-tests=error --timeout 300 "${@:2}"
}
