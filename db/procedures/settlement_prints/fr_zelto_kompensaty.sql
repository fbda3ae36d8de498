CREATE OR REPLACE PROCEDURE fr_zelto_kompensaty(IN p_action VARCHAR(20), IN p_key VARCHAR(38), IN p_a VARCHAR(255),
                                                IN p_b VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The print data of a compensation: a posting whose ledger lines made
  -- settlement documents (each keyed by its line's GUID) settled against
  -- the documents they compensate. p_key is a line of the posting (the
  -- posting's own key when no line has that GUID).
  --   'NAGLOWEK': one row: idnoper (the posting), numer_dok, Znaleziony
  --     (0 when p_key is no line), saldo (the sum of the settled parts,
  --     signed), rozliczone (their positive parts), ckwota (the largest
  --     document), Rozliczona (1 when saldo is 0 and rozliczone equals
  --     ckwota to the grosz), and the document p_key's kontrnazwa,
  --     kontradres, nrwewn, datawystaw;
  --   '0': the compensated documents: nrdokfin, datawystaw, kwota,
  --     strona (1 receivable side, 0 payable), stronaStr, numer_dok.
  -- Only documents the session's person sees; refused without a logged
  -- session or the right to work with the settlements. The tables are
  -- read through the logon schema's views.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_doc VARCHAR(38) DEFAULT NULL;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do pracy z rozrachunkami.';
  END IF;
  SELECT Z.idnoper INTO v_doc FROM @AUTH@.zapisy Z WHERE Z.GUID = p_key AND IFNULL(p_key, '') <> '' LIMIT 1;
  IF p_action = 'NAGLOWEK' THEN
    SELECT IFNULL(v_doc, p_key) AS idnoper, IFNULL(s.numer_dok, '') AS numer_dok, v_doc IS NOT NULL AS Znaleziony,
           IFNULL(s.saldo, 0) AS saldo, IFNULL(s.rozliczone, 0) AS rozliczone, IFNULL(s.ckwota, 0) AS ckwota,
           IFNULL(s.saldo, 0) = 0 AND ROUND(IFNULL(s.rozliczone, 0), 2) = ROUND(IFNULL(s.ckwota, 0), 2)
             AND IFNULL(s.ckwota, 0) <> 0 AS Rozliczona,
           IFNULL(N.kontrnazwa, '') AS kontrnazwa, IFNULL(N.kontradres, '') AS kontradres,
           IFNULL(N.nrwewn, '') AS nrwewn, N.datawystaw
      FROM (SELECT 1) one
      LEFT JOIN (SELECT MIN(Z.numer_dok) AS numer_dok, SUM(R.kwota) AS saldo, SUM(IF(R.kwota > 0, R.kwota, 0)) AS rozliczone,
                        MAX(N1.CKwota) AS ckwota
                   FROM @AUTH@.zapisy Z
                   JOIN @AUTH@.opng N1 ON N1.GUID = Z.GUID AND N1.deleted = 0
                   JOIN @AUTH@.rozrach R ON R.idnoper = N1.GUID
                   JOIN @AUTH@.opng N2 ON N2.GUID = R.idnoper2
                  WHERE Z.idnoper = IFNULL(v_doc, p_key)
                    AND (IFNULL(N1.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, N1.ugrpGUID) <> 0)) s ON 1 = 1
      LEFT JOIN @AUTH@.opng N ON N.GUID = p_key AND N.deleted = 0
                             AND (IFNULL(N.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, N.ugrpGUID) <> 0);
  ELSEIF p_action = '0' THEN
    SELECT IF(N2.rodzaj IN (20, 21, 22), N2.nrdokkas, IF(N2.rodzaj IN (36, 37), N2.nrraportu, N2.nrdokfin)) AS nrdokfin,
           N2.datawystaw, ABS(R.kwota) AS kwota, IF(R.kwota < 0, 0, 1) AS strona,
           IF(N1.CWN, 'Należności', 'Zobowiązania') AS stronaStr, Z.numer_dok
      FROM @AUTH@.zapisy Z
      JOIN @AUTH@.opng N1 ON N1.GUID = Z.GUID AND N1.deleted = 0
      JOIN @AUTH@.rozrach R ON R.idnoper = N1.GUID
      JOIN @AUTH@.opng N2 ON N2.GUID = R.idnoper2
     WHERE Z.idnoper = IFNULL(v_doc, p_key)
       AND (IFNULL(N1.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, N1.ugrpGUID) <> 0)
     ORDER BY N1.CWN DESC, N2.datawystaw, N2.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych kompensaty.';
  END IF;
END
