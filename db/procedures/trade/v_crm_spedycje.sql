CREATE OR REPLACE SQL SECURITY DEFINER VIEW v_crm_spedycje AS
  -- The trips with their CRM object's subject, and the vehicle, trailer and
  -- driver as the lists show them (own fleet or another firm's texts). The
  -- rows are those of the user groups of the session's person (a connection
  -- without a logged session of the program sees none); the group rule reads
  -- the logon schema's table, where no temporary table of a session stands
  -- in. The program's account reads the trips through this view only.
  SELECT c.GUID, c.temat AS Temat, s.nrwewn, s.DataWyjazdu, DATE_FORMAT(s.DataWyjazdu, '%Y-%m-%d %H:%i') AS Czas_wyj_str,
         s.Veh_GUID, s.Veh_GUID_2, s.KierowcaGUID, s.nr_rej,
         s.nr_rej_2, s.kierowca_info, s.ugrpguid,
         IF(s.Veh_GUID <> '', IFNULL((SELECT v.Nr_rej FROM erp_vehicles v WHERE v.GUID = s.Veh_GUID), ''), s.nr_rej)
           AS VEH1_Str,
         IF(s.Veh_GUID_2 <> '', IFNULL((SELECT v.Nr_rej FROM erp_vehicles v WHERE v.GUID = s.Veh_GUID_2), ''),
            s.nr_rej_2) AS VEH2_Str,
         IF(s.KierowcaGUID <> '', IFNULL((SELECT CONCAT_WS(' ', NULLIF(o.Nazwisko, ''), NULLIF(o.imiona, '')) FROM osoby o
                                           WHERE o.GUID = s.KierowcaGUID LIMIT 1), ''), s.kierowca_info) AS Kierowca,
         (SELECT COUNT(*) FROM wazenia_po w WHERE w.FId = s.commisionGUID) AS Wazenia
    FROM crm_spedycje s JOIN crm_commisions c ON c.GUID = s.commisionGUID
   WHERE c.deleted = 0
     AND EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g WHERE g.grupaGUID = s.ugrpguid AND s.ugrpguid <> ''
                 AND g.osobaGUID = _sys_session_person());
