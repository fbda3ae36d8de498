CREATE OR REPLACE SQL SECURITY DEFINER VIEW v_wyjazdy_akwizytorzy AS
  -- The drivers a trip may name: the firm's people, the persons that hold
  -- a program account; none without a logged session of the program.
  SELECT o.GUID AS osobaGUID, CONCAT_WS(' ', NULLIF(o.Nazwisko, ''), NULLIF(o.imiona, '')) AS Kierowca_NazwiskoImie
    FROM osoby o
   WHERE EXISTS (SELECT 1 FROM @AUTH@._user_accounts u WHERE u.osobaGUID = o.GUID)
     AND _zmng_widoczne('') = 1;
