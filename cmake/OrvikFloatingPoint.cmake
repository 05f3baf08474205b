# A race must come out the same on every processor, bit for bit, or a seed and a replay mean
# nothing across machines. Compilers for ARM fuse a multiply and an add into one instruction
# that rounds once instead of twice; left on, the same code gives other numbers on a phone
# than on a desktop. Every target keeps each operation rounded on its own.
add_compile_options(-ffp-contract=off)
