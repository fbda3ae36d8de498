-- The firm's VAT registers: the registers the document kinds name (2020
-- purchases, 2021 domestic sales) and the statutory ones beside them. A
-- firm renames or adds its own in the dictionary; a row already there stays.
INSERT IGNORE INTO rejestry_vat (idn, nazwa, status, lp, symbol, idn_jpk) VALUES
  (2020, 'Rejestr zakupów', 0, 1, '', 0),
  (2021, 'Rejestr dostaw towarów i świadczenia usług', 0, 2, '', 0),
  (2022, 'Rejestr eksportu towarów', 0, 3, '', 0),
  (2023, 'Rejestr dostaw wewnątrzwspólnotowych', 0, 4, '', 0),
  (2024, 'Rejestr nabyć wewnątrzwspólnotowych', 0, 5, '', 0),
  (2025, 'Rejestr importu usług', 0, 6, '', 0),
  (2026, 'Rejestr transakcji trójstronnych', 0, 7, '', 0),
  (2027, 'Rejestr czynności szczególnych ze stawką 0%', 0, 8, '', 0);
