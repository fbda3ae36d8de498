CREATE OR REPLACE PROCEDURE e_doc_upo_print(IN p_action VARCHAR(60), IN p1 VARCHAR(20))
  READS SQL DATA SQL SECURITY DEFINER
  -- The official receipts (UPO) of e-declarations for their printout, one
  -- row per receipt:
  --   'print.upo.select': the receipts of the e-documents the session's
  --     t_e_doc_ng holds (the marked ones the declarations' wizard
  --     prepared; none without such a table), in its order; only those
  --     whose status is "UPO";
  --   'print.upo.select.from.poz': the receipt stored as version p1 (its
  --     number) of an e-document; nothing for a version of another kind.
  -- Columns: idn (the e-document), Formularz (the form's name), Okres (the
  -- period), NrReferencyjny, DataPrzyjecia, SkrotDokumentu and Uwaga (read
  -- from the receipt's text; the reference number of the e-document when
  -- the text has none), Tresc (the receipt's text as stored).
  -- Refused without a logged session; the tables are read through the
  -- logon schema's views.
BEGIN
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF IFNULL(p_action, '') NOT IN ('print.upo.select', 'print.upo.select.from.poz') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wydruku UPO.';
  END IF;
  IF p_action = 'print.upo.select.from.poz' AND NOT IFNULL(p1, '') REGEXP '^[0-9]{1,9}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer wersji dokumentu elektronicznego musi być liczbą.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _upo_klucze;
  CREATE TEMPORARY TABLE _upo_klucze (nr INT NOT NULL AUTO_INCREMENT PRIMARY KEY, idnNg INT NOT NULL, idnPo INT NULL);
  IF p_action = 'print.upo.select' THEN
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
      INSERT INTO _upo_klucze (idnNg) SELECT t.idn FROM t_e_doc_ng t ORDER BY t.idn;
    END;
    UPDATE _upo_klucze k
       SET k.idnPo = (SELECT MAX(o.idn) FROM @AUTH@.e_doc_po o WHERE o.idnNg = k.idnNg AND o.`Mode` = 'GET_RESPOND');
    DELETE k FROM _upo_klucze k JOIN @AUTH@.e_doc_ng n ON n.idn = k.idnNg WHERE n.status <> 'UPO';
  ELSE
    INSERT INTO _upo_klucze (idnNg, idnPo)
      SELECT o.idnNg, o.idn FROM @AUTH@.e_doc_po o WHERE o.idn = CAST(p1 AS INT) AND o.`Mode` = 'GET_RESPOND';
  END IF;
  SELECT n.idn,
         CASE n.src_table WHEN 'zelto_dekl_jpkv7' THEN 'JPK_V7' WHEN 'zelto_dekl_vat7' THEN 'VAT-7'
                          WHEN 'zelto_dekl_vat27' THEN 'VAT-27' WHEN 'zelto_dekl_vat_ue' THEN 'VAT-UE'
                          WHEN 'zelto_dekl_cit' THEN 'CIT-8' WHEN 'zelto_dekl_cit_st' THEN 'CIT-ST'
                          ELSE n.src_table END AS Formularz,
         n.src_no AS Okres,
         COALESCE(NULLIF(ExtractValue(o.content, '//NumerReferencyjny'), ''), n.Respond_No) AS NrReferencyjny,
         COALESCE(NULLIF(ExtractValue(o.content, '//DataPrzyjecia'), ''),
                  NULLIF(ExtractValue(o.content, '//DataWplyniecia'), ''), '') AS DataPrzyjecia,
         ExtractValue(o.content, '//SkrotDokumentu') AS SkrotDokumentu,
         ExtractValue(o.content, '//Uwaga') AS Uwaga,
         IFNULL(o.content, '') AS Tresc
    FROM _upo_klucze k
    JOIN @AUTH@.e_doc_ng n ON n.idn = k.idnNg
    JOIN @AUTH@.e_doc_po o ON o.idn = k.idnPo
   ORDER BY k.nr;
  DROP TEMPORARY TABLE IF EXISTS _upo_klucze;
END
