CREATE OR REPLACE PROCEDURE zelto_dyspozytorwizard(IN p_action VARCHAR(80), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
                                                   IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                                   IN p7 VARCHAR(255), IN p8 VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The dispatcher's lists:
  --   'BROWSER': the drivers (as v_wyjazdy_akwizytorzy lists them) with the trips each
  --     drives from today on (IleWyjazdow), of the trips the session's
  --     person sees (the user groups of v_crm_spedycje), by name.
  -- Refused without a program session; only this key.
BEGIN
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_action, '') <> 'BROWSER' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_dyspozytorwizard: nieznana akcja.';
  END IF;
  SELECT a.GUID AS osobaGUID, CONCAT_WS(' ', NULLIF(a.Nazwisko, ''), NULLIF(a.imiona, '')) AS Kierowca_NazwiskoImie,
         (SELECT COUNT(*) FROM @AUTH@.crm_spedycje s JOIN @AUTH@.crm_commisions c ON c.GUID = s.commisionGUID
           WHERE s.KierowcaGUID = a.GUID AND c.deleted = 0 AND s.DataWyjazdu >= DATE(_sys_now())
             AND EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g WHERE g.grupaGUID = s.ugrpguid AND s.ugrpguid <> ''
                           AND g.osobaGUID = _sys_session_person())) AS IleWyjazdow
    FROM @AUTH@.osoby a
   WHERE EXISTS (SELECT 1 FROM @AUTH@._user_accounts u WHERE u.osobaGUID = a.GUID)
   ORDER BY Kierowca_NazwiskoImie, a.GUID;
END
