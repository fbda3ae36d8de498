-- The VAT register window's printouts: the column-wise registers (standard,
-- simplified, simplified with the 5 % rate) and the row-wise ones (all rates,
-- with the deductible tax, with the payer), each on the program's own
-- template.
INSERT IGNORE INTO system_files (GUID, FileName, Type) VALUES
  ('R_RejestrVatStd.xml', 'R_RejestrVatStd.xml', 'PRN'),
  ('R_RejestrVatPoz.xml', 'R_RejestrVatPoz.xml', 'PRN'),
  ('R_RejestrVatPoz2.xml', 'R_RejestrVatPoz2.xml', 'PRN'),
  ('R_RejestrVat.xml', 'R_RejestrVat.xml', 'PRN'),
  ('R_RejestrVatPodlOdl.xml', 'R_RejestrVatPodlOdl.xml', 'PRN'),
  ('R_RejestrVatPodlOdl2.xml', 'R_RejestrVatPodlOdl2.xml', 'PRN');
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('RejestrVatStd', 'Rejestr VAT kolumnowy', 'Rejestr VAT kolumnowy - standardowy', 0, 'ALL'),
  ('RejestrVatPoz', 'Rejestr VAT uproszczony', 'Rejestr VAT kolumnowy - uproszczony', 0, 'ALL'),
  ('RejestrVatPoz2', 'Rejestr VAT uproszczony 5%', 'Rejestr VAT kolumnowy - uproszczony ze stawką 5%', 0, 'ALL'),
  ('RejestrVat', 'Rejestr VAT wierszowy', 'Rejestr VAT wierszowy - wszystkie stawki', 0, 'ALL'),
  ('RejestrVatPodlOdl', 'Rejestr VAT wierszowy (odliczenia)',
   'Rejestr VAT wierszowy - wszystkie stawki z VAT podlegającym odliczeniu', 0, 'ALL'),
  ('RejestrVatPodlOdl2', 'Rejestr VAT wierszowy (odliczenia, płatnik)',
   'Rejestr VAT wierszowy - wszystkie stawki z VAT podlegającym odliczeniu i płatnikiem', 0, 'ALL');
INSERT IGNORE INTO rep_sekcje (scenario, lp, file, params, Sekcja, Opis, Copies, PrintWithPrev, ShowDialog) VALUES
  ('RejestrVatStd', 1, 'R_RejestrVatStd.xml', '', 'RV', 'Rejestr', 1, 0, 0),
  ('RejestrVatPoz', 1, 'R_RejestrVatPoz.xml', '', 'RV', 'Rejestr', 1, 0, 0),
  ('RejestrVatPoz2', 1, 'R_RejestrVatPoz2.xml', '', 'RV', 'Rejestr', 1, 0, 0),
  ('RejestrVat', 1, 'R_RejestrVat.xml', '', 'RV', 'Rejestr', 1, 0, 0),
  ('RejestrVatPodlOdl', 1, 'R_RejestrVatPodlOdl.xml', '', 'RV', 'Rejestr', 1, 0, 0),
  ('RejestrVatPodlOdl2', 1, 'R_RejestrVatPodlOdl2.xml', '', 'RV', 'Rejestr', 1, 0, 0);
