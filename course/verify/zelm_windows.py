"""The window rows of every bank: no hint or solution window may cover a
question's lines or its graph prompt (the drill's windows end on screen row
18, the tutorial's and the explanation's on row 20)."""

import bankfile as b

count = 0
for k in range(1, 5):
    bank = b.load(f"zelm0{k}.bank")
    b.check_layout(bank, drill=False)
    count += len(bank)
for k in range(1, 7):
    bank = b.load(f"zelms0{k}.bank")
    b.check_layout(bank, drill=True)
    count += len(bank)

b.finish("zelm_windows", count, "no window covers a question")
