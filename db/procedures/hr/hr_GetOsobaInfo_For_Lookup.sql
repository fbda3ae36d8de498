CREATE OR REPLACE PROCEDURE hr_GetOsobaInfo_For_Lookup(IN p_key VARCHAR(38))
  READS SQL DATA SQL SECURITY INVOKER
  -- The persons or groups to add to a member list, with the list's columns:
  -- with a key that row of osoby; with an empty key the rows listed in
  -- temp_grupy_hr_wybrane of this connection (crm_hr_GrupyHr_Init and
  -- _InsertToTemp), in the order they were listed. Deleted rows are left
  -- out. An empty key fails with "table doesn't exist" when the list was not
  -- made on this connection (after a reconnect). The PESEL only for a user
  -- with the right to the persons' confidential data (osoby_poufne).
BEGIN
  IF IFNULL(p_key, '') <> '' THEN
    SELECT O.GUID, O.idnuser, CONCAT(O.Nazwisko, ' ', O.imiona) AS NazwiskoImiona, O.Nazwisko AS nazwisko,
           O.imiona AS Imiona, P.NrPesel, O.NrNIP, O.korespondencja, O.priorytet, O.Nazwa_Dzialu AS nazwa_dzialu,
           O.kontrGUID AS KontrGUID, K.symbol AS Kontrahent_Symbol, K.nazwa AS Kontrahent_Nazwa, D.opis AS dzial,
           O.rodzaj
      FROM osoby O
      LEFT JOIN osoby_poufne P ON P.GUID = O.GUID
      LEFT JOIN kontrah K ON K.GUID = O.kontrGUID
      LEFT JOIN dzialy D ON D.idn = O.Dzial
     WHERE O.GUID = p_key AND O.deleted = 0;
  ELSE
    SELECT O.GUID, O.idnuser, CONCAT(O.Nazwisko, ' ', O.imiona) AS NazwiskoImiona, O.Nazwisko AS nazwisko,
           O.imiona AS Imiona, P.NrPesel, O.NrNIP, O.korespondencja, O.priorytet, O.Nazwa_Dzialu AS nazwa_dzialu,
           O.kontrGUID AS KontrGUID, K.symbol AS Kontrahent_Symbol, K.nazwa AS Kontrahent_Nazwa, D.opis AS dzial,
           O.rodzaj
      FROM temp_grupy_hr_wybrane t
      JOIN osoby O ON O.GUID = t.OsobaGUID
      LEFT JOIN osoby_poufne P ON P.GUID = O.GUID
      LEFT JOIN kontrah K ON K.GUID = O.kontrGUID
      LEFT JOIN dzialy D ON D.idn = O.Dzial
     WHERE O.deleted = 0
     ORDER BY t.lp;
  END IF;
END
