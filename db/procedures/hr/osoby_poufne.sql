CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW osoby_poufne AS
  -- The persons' confidential data: the PESEL, the identity documents, the
  -- confidential notes and the residence address (the AZAM_ group), with
  -- the person's key, name and deletion mark
  -- (for the PESEL's duplicate checks). Rows only for a connection whose
  -- user holds "HR_SECURE_DATA_ACCESS" (_osoby_poufne_wolno); everyone else
  -- reads none. The program's role reads and writes every other column of
  -- osoby, these only here and through osoby_poufne_zapisz. The one-row
  -- derived table is read once per statement and makes the view one nobody
  -- can write through; the rows are those of the logon schema's view of
  -- osoby, where no temporary table of a session stands in.
  SELECT o.idn, o.GUID, o.Nazwisko, o.imiona, o.deleted, o.NrPesel, o.uwagi_poufne, o.NrSeriaDowoduOsobistego,
         o.PrzezKogoWydanyDowodOsob, o.DataDowoduOsob, o.NrPaszportu, o.RodzajDok2, o.NrDok2, o.AZAM_Adres,
         o.AZAM_KodPocztowy, o.AZAM_Miejscowosc, o.AZAM_Poczta, o.AZAM_Kraj, o.AZAM_Wojewodztwo, o.AZAM_Powiat,
         o.AZAM_GminaDzielnica, o.AZAM_Ulica, o.AZAM_NrDomu, o.AZAM_nrMieszkania
    FROM @AUTH@.osoby o
    JOIN (SELECT _osoby_poufne_wolno() AS wolno) s ON s.wolno <> 0
