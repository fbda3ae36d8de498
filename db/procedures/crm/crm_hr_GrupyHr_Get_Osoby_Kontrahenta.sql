CREATE OR REPLACE PROCEDURE crm_hr_GrupyHr_Get_Osoby_Kontrahenta()
  READS SQL DATA SQL SECURITY INVOKER
  -- The active persons (not groups, not deleted) of the counterparties in
  -- temp_grupy_hr_kontrahenci of this connection, with the columns of a
  -- group's member list, all checked; in the list's order, then by name.
  -- Fails with "table doesn't exist" when the list was not made on this
  -- connection (after a reconnect), so an empty answer always means that
  -- the listed counterparties have no persons. The PESEL only for a user
  -- with the right to the persons' confidential data (osoby_poufne).
BEGIN
  SELECT '1' AS Checked, O.GUID, O.idnuser, CONCAT(O.Nazwisko, ' ', O.imiona) AS NazwiskoImiona, O.Nazwisko,
         O.imiona AS Imiona, P.NrPesel, O.NrNIP, O.korespondencja, O.priorytet, O.Nazwa_Dzialu AS nazwa_dzialu,
         O.kontrGUID AS KontrGUID, K.symbol AS Kontrahent_Symbol, K.nazwa AS Kontrahent_Nazwa, D.opis AS dzial,
         CAST(IF(O.Dzial REGEXP '^[0-9]+$', O.Dzial, 0) AS SIGNED) AS dzial_idn
    FROM temp_grupy_hr_kontrahenci t
    JOIN osoby O ON O.kontrGUID = t.KontrGUID
    LEFT JOIN osoby_poufne P ON P.GUID = O.GUID
    LEFT JOIN kontrah K ON K.GUID = O.kontrGUID
    LEFT JOIN dzialy D ON D.idn = O.Dzial
   WHERE O.rodzaj <> 0 AND O.nieaktywny = 0 AND O.deleted = 0
   ORDER BY t.lp, O.Nazwisko, O.imiona, O.GUID;
END
